// What a drop opens, against the items dropped, which come from another program: any paths,
// separators of both kinds, local or not, folders or files.

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/dropped_items.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Text made only of separators comes back empty, so "/" and "" compare equal below, as do "/a" and
// "/a/".
std::string WithoutTrailingSeparators(std::string text) {
    while (!text.empty() && IsSeparator(text.back())) text.pop_back();
    return text;
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace tavorel;
    using namespace tavorel::fuzz;
    FuzzedDataProvider data(bytes, size);
    std::vector<DroppedItem> items(data.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (DroppedItem& item : items) {
        // About nine items in ten are local, so even a drop of four is wholly local about two
        // times in three and reaches the checks on kinds.
        item.local = data.ConsumeProbability<float>() < 0.9f;
        // Unreachable is the upper bound of the draw: a kind with a greater value would never be
        // tried.
        item.entry.kind = static_cast<EntryKind>(
            data.ConsumeIntegralInRange<int>(0, static_cast<int>(EntryKind::Unreachable)));
        item.path = SmallText(data, 24);
        item.named = item.path;
    }
    const DropPlan plan = PlanDrop(items);

    bool anyRemote = false;
    bool anyRefused = false;
    for (const DroppedItem& item : items) {
        anyRemote = anyRemote || !item.local;
        anyRefused = anyRefused ||
                     (item.entry.kind != EntryKind::File && item.entry.kind != EntryKind::Folder);
    }
    if (items.empty()) Check(plan.kind == DropKind::Nothing, "an empty drop opened something");
    if (!items.empty()) {
        // Holds in both directions: one item that is not local makes the whole drop NotLocal,
        // whatever the kinds of the others, and only such an item does. Refusal is therefore
        // judged below only when every item is local.
        Check((plan.kind == DropKind::NotLocal) == anyRemote,
              "a drop was refused though local, or taken though not");
        Check(anyRemote || (plan.kind == DropKind::Refused) == anyRefused,
              "a pipe, a missing path or a file named as a folder was opened");
    }
    if (plan.kind == DropKind::File) {
        // Folders may stand among the items here: for a folder, then files A and B, the plan must
        // show A.
        const DroppedItem* first = nullptr;
        for (const DroppedItem& item : items) {
            if (item.entry.kind == EntryKind::File && !first) first = &item;
        }
        Check(first != nullptr, "a file was shown from a drop of folders");
        Check(plan.fileName.find_first_of("/\\") == std::string::npos,
              "a file name kept a separator");
        Check(first->path.ends_with(plan.fileName), "the file shown is not the first file");
        // The subtraction cannot wrap, since the path was just checked to end with the name. For
        // "/a/b.txt" and "b.txt" this leaves "/a/", which matches a planned folder of "/a" or
        // "/a/".
        const std::string before = first->path.substr(0, first->path.size() - plan.fileName.size());
        Check(!before.empty() && IsSeparator(before.back()), "the name was not cut at a separator");
        // A three-character folder with a colon second, such as "C:\", passes without being
        // compared.
        Check(WithoutTrailingSeparators(before) == WithoutTrailingSeparators(plan.folder) ||
                  (plan.folder.size() == 3 && plan.folder[1] == ':'),
              "the folder opened is not the file's");
        // The comparison above cannot tell an empty folder from the root: for "/b.txt" both sides
        // strip down to nothing.
        Check(!plan.folder.empty(), "a file's folder came out empty");
    }
    if (plan.kind == DropKind::Folder) {
        for (const DroppedItem& item : items)
            Check(item.entry.kind == EntryKind::Folder, "a file was opened as a folder");
        Check(WithoutTrailingSeparators(plan.folder) ==
                      WithoutTrailingSeparators(items.front().path) ||
                  (plan.folder.size() == 3 && plan.folder[1] == ':'),
              "the folder opened is not the first one dropped");
    }
    return 0;
}
