#pragma once

// Real files for the Windows services' tests, made through the system's own wide calls.

#include <string>

#include "core/services/file_system_values.h"
#include "temporary_folder.h"
#include "wine.h"

namespace tavorel::testing {

// A name in the folder as the system's wide calls take it, with the system's separator.
std::wstring WidePathOf(const TemporaryFolder& folder, const std::wstring& name);
// Creates a file with a little content through the system's own call; returns its wide path.
std::wstring CreateTestFile(const TemporaryFolder& folder, const std::wstring& name);
std::wstring Wide(const std::string& utf8);
// Paths as the services take them: WTF-8, unpaired surrogates kept.
std::string Utf8(const std::wstring& wide);
// The file's three times read with the system's own call, not through the service under test.
[[nodiscard]] FileTimes TimesOnDisk(const std::wstring& path);

}  // namespace tavorel::testing
