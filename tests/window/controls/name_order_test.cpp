// The order of the lists' names over folders large enough to be sorted in stretches: the
// result must be the one order of the whole, as a single sort would give.

#include "controls/name_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QTest>
#include <set>

#include "controls/shown_name.h"

namespace tavorel {

class NameOrderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Names that collate alike in every stretch (case, accents, numbers, bytes that are no
    // UTF-8), so that a merge that took the wrong side or broke a tie the other way shows.
    void aFolderSortedInStretchesIsInOneOrder() {
#ifdef _WIN32
        QSKIP("Windows sorts every folder in one go");
#endif
        const char* stems[] = {"photo",
                               "Photo",
                               "PHOTO",
                               "\xc3\xa9t\xc3\xa9",
                               "ete",
                               "\xff"
                               "brut",
                               "IMG_",
                               "img_"};
        std::vector<ListedFile> files;
        constexpr int kFiles = 150'000;  // past the size sorted in one go
        for (int i = kFiles - 1; i >= 0; --i) {
            // Three names in a row share their number under stems that collate alike (the
            // same but for case, or for accents), some numbers with a leading zero.
            const char* stem = stems[static_cast<std::size_t>(i) % std::size(stems)];
            files.push_back({std::string(stem) + (i % 3 == 0 ? "0" : "") +
                                 std::to_string(i / 3 * 7919 % 100'003) + (i % 2 ? ".jpg" : ".JPG"),
                             {}});
        }
        const std::size_t count = files.size();

        SortFiles(files);

        QCOMPARE(files.size(), count);
        QCollator collator(QLocale(QLocale::French, QLocale::France));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        std::set<std::string> seen;
        for (std::size_t i = 0; i < files.size(); ++i) {
            QVERIFY(seen.insert(files[i].name).second);
            if (i == 0) continue;
            // By the names' keys, as the lists sort (Windows' comparison of two names does not
            // always agree with its keys).
            const int order = collator.sortKey(ShownName(files[i - 1].name))
                                  .compare(collator.sortKey(ShownName(files[i].name)));
            QVERIFY2(order < 0 || (order == 0 && files[i - 1].name < files[i].name),
                     (files[i - 1].name + " before " + files[i].name).c_str());
        }
    }
};

}  // namespace tavorel

QTEST_MAIN(tavorel::NameOrderTest)
#include "name_order_test.moc"
