// The loader both lazily loaded modules share, over the date reader's module as the build left
// it: a module without the function looked up makes nothing, and a first use from several
// threads at once loads the module once and gives them all the same object.

#include "lazy_module.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/services/capture_date_reader.h"
#include "media_module.h"

namespace tavorel {
namespace {

TEST(LazyModule, AModuleWithoutTheFunctionMakesNothing) {
    const LazyModule<CaptureDateReader> reader({QStringLiteral(TAVOREL_MEDIA_MODULE_BUILT)},
                                               "tavorel_make_nothing_of_that_name");
    EXPECT_EQ(reader.Get(), nullptr);
    EXPECT_TRUE(reader.Load().isEmpty());
}

TEST(LazyModule, TheModuleAfterOneWithoutTheFunctionIsTaken) {
    const QString built = QStringLiteral(TAVOREL_MEDIA_MODULE_BUILT);
    const LazyModule<CaptureDateReader> reader({QStringLiteral("/nonexistent/module.so"), built},
                                               kMakeCaptureDateReaderSymbol);
    EXPECT_NE(reader.Get(), nullptr);
    EXPECT_EQ(reader.Load(), built);
}

TEST(LazyModule, AFirstUseFromSeveralThreadsAtOnceLoadsOneObject) {
    const LazyModule<CaptureDateReader> reader({QStringLiteral(TAVOREL_MEDIA_MODULE_BUILT)},
                                               kMakeCaptureDateReaderSymbol);
    std::vector<const CaptureDateReader*> made(8, nullptr);
    std::vector<std::thread> threads;
    threads.reserve(made.size());
    for (auto& object : made) threads.emplace_back([&reader, &object] { object = reader.Get(); });
    for (auto& thread : threads) thread.join();
    ASSERT_NE(made.front(), nullptr);
    for (const CaptureDateReader* object : made) EXPECT_EQ(object, made.front());
    EXPECT_EQ(reader.IfLoaded(), made.front());
}

}  // namespace
}  // namespace tavorel
