#pragma once

// Building a rule's preview over many files, in two steps so that editing the rule costs no
// disk reading: what the files hold is read once for the files chosen (ReadRuleInputs), then
// each edit of the rule makes the rows again from it (BuildPreview), which reads nothing.
// Both may run on a thread of their own; neither touches anything but what it is given.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/rules/rule_files.h"
#include "core/rules/time_rule.h"
#include "core/services/capture_date_reader.h"
#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

// Asked every so many files with the count done; false stops there.
using GoOn = std::function<bool(std::size_t done)>;

// What each file holds (one reading) and the kind of its folder's disk, asked once a folder.
// The readings are one batch, in which a system reads once what a folder's files share (the
// Linux folder's `.hidden` list); nothing is written.
[[nodiscard]] std::vector<PreviewInput> ReadRuleInputs(FileSystem& fileSystem,
                                                       const std::vector<RuleFile>& files,
                                                       const GoOn& goOn);

// The date each photo or film records of itself, for the rule that puts it back; read only
// where it was not yet. False where it stopped before the end.
[[nodiscard]] bool ReadCaptureDates(const CaptureDateReader& reader,
                                    std::vector<PreviewInput>& inputs, const GoOn& goOn);

[[nodiscard]] std::vector<PreviewRow> BuildPreview(const std::vector<PreviewInput>& files,
                                                   const TimeRule& rule, ChosenTimes chosen,
                                                   const PreviewContext& context, const GoOn& goOn);

}  // namespace tavorel
