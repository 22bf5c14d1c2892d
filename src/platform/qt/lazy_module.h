#pragma once

// Code the program loads from a module of its own at its first use rather than at start (the
// sound player, the photo and film date reader): the libraries under it then come into the
// process only when they are needed. A module offers one function, looked up by name, that
// makes the object; the program and its modules are built together, by the same compiler, so a
// C++ object may cross between them.

#include <QLibrary>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tavorel {

// Where a module built with the program is looked for: `fromProgram`, its place from the
// program's own folder as it is installed, then `built`, where the build left it, unless empty.
std::vector<QString> ModulePlaces(const char* fromProgram, const char* built);

// The first of `modulePaths` that is a file, loads, has `symbol`, and for which `make`, given
// the function found, says it made its object. Empty where none does.
QString LoadFirstModule(const std::vector<QString>& modulePaths, const char* symbol,
                        const std::function<bool(QFunctionPointer)>& make);

// An object made by a module's function `void make(std::unique_ptr<T>*)`, loaded at the first
// Load() or Get() and only then; one that did not load is not tried again. Safe from several
// threads at once: the first use loads, the others wait for it.
template <typename T>
class LazyModule {
  public:
    using Make = void (*)(std::unique_ptr<T>* made);

    LazyModule(std::vector<QString> modulePaths, const char* makeSymbol)
        : modulePaths_(std::move(modulePaths)), makeSymbol_(makeSymbol) {}

    // Loads the module now, as the first Get() would. The module the object came from; empty
    // where none loads.
    QString Load() const {
        std::call_once(tried_, [this] {
            loadedFrom_ =
                LoadFirstModule(modulePaths_, makeSymbol_, [this](QFunctionPointer function) {
                    reinterpret_cast<Make>(function)(&object_);
                    return object_ != nullptr;
                });
        });
        return loadedFrom_;
    }

    // The object, loaded at the first call; null where no module loads.
    T* Get() const {
        (void)Load();
        return object_.get();
    }

    // The object where a Load() or Get() has loaded it, without loading it; only for the thread
    // that loads.
    [[nodiscard]] T* IfLoaded() const { return object_.get(); }

  private:
    std::vector<QString> modulePaths_;
    const char* makeSymbol_;
    mutable std::once_flag tried_;
    // The module stays loaded (QLibrary never unloads on destruction), so the object's code is
    // still there while it is destroyed.
    mutable std::unique_ptr<T> object_;
    mutable QString loadedFrom_;
};

}  // namespace tavorel
