#pragma once

// Building a rule's preview over many files, in two steps so that editing the rule costs no
// disk reading: what the files hold is read once for the files chosen (ReadRuleInputs), then
// each edit of the rule makes the rows again from it (BuildPreview), which reads nothing.
// Both may run on a thread of their own; neither touches anything but what it is given.

#include <atomic>
#include <chrono>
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

// How long the calling thread reads alone before others join it (ReadRuleInputs,
// ReadCaptureDates).
inline constexpr std::chrono::milliseconds kReadAloneFor{2};

// Asked with the count done before each file that is read (each one the disk is asked about or
// opened, so that a stop is heard within one file), every so many rows otherwise; false stops
// there.
using GoOn = std::function<bool(std::size_t done)>;

// What each file holds (one reading) and the kind of its folder's disk, asked once a folder.
// The readings are one batch, in which a system reads once what a folder's files share (the
// Linux folder's `.hidden` list); nothing is written. Over `threads` threads where the system
// lends instances of itself (FileSystem::Another), each thread reading through its own and
// putting each file's reading in that file's own place, as ReadCaptureDates does: the results
// in the files' order, in the room one thread takes, and once stopped the first files without a
// gap; goOn is then asked from each of those threads.
[[nodiscard]] std::vector<PreviewInput> ReadRuleInputs(
    FileSystem& fileSystem, std::vector<RuleFile> files, const GoOn& goOn, unsigned threads = 1,
    std::chrono::steady_clock::duration aloneFor = kReadAloneFor);

// The date each photo or film records of itself, for the rule that puts it back; read only
// where it was not yet. Over `threads` threads at once (the reader must allow it), each taking
// the next file and putting its date in that file's own place, so that the results are in the
// files' order and take no more room than they do one after the other; goOn is then asked from
// each of those threads. The calling thread reads alone for `aloneFor` first, and the others
// join it only if what is left would take as long again. Once stopped, what was read is the first
// files, without a gap. False where it stopped before the end.
[[nodiscard]] bool ReadCaptureDates(const CaptureDateReader& reader,
                                    std::vector<PreviewInput>& inputs, const GoOn& goOn,
                                    unsigned threads = 1,
                                    std::chrono::steady_clock::duration aloneFor = kReadAloneFor);

[[nodiscard]] std::vector<PreviewRow> BuildPreview(const std::vector<PreviewInput>& files,
                                                   const TimeRule& rule, ChosenTimes chosen,
                                                   const PreviewContext& context, const GoOn& goOn);

}  // namespace tavorel
