#pragma once

// Tavorel as it runs: the system's services, the window over them, and the event loop. main()
// is this and nothing else; the start-up benchmark runs the very same steps.

#include <string>
#include <vector>

#include "common/qt_message_box.h"
#include "deferred_properties_sheet.h"
#include "form1/form1.h"
#include "program_end.h"
#include "system_services.h"

namespace tavorel {

// The application's look, names and fonts; call once the QApplication exists.
void SetUpApplication();

class TavorelProgram {
  public:
    // The window stands in the process's current folder.
    TavorelProgram();

    [[nodiscard]] Form1& form() { return form_; }
    // Loads and shows the window, opens the paths of the command line as a drop of them does,
    // then runs until the program ends.
    int Run(const std::vector<std::string>& paths = {});

  private:
    const SystemServices system_;
    QtMessageBox messageBox_;
    DeferredPropertiesSheet propertiesSheet_;
    Form1 form_;
    ProgramEnd end_{form_};
    bool endRequested_ = false;
};

}  // namespace tavorel
