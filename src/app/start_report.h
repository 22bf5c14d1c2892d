#pragma once

// The start report, asked for by the environment variable TAVOREL_START_REPORT (any value but
// empty): the program starts as usual and, once its window has been painted for the first
// time, prints on its standard output where it finds its wave files, its sound player, its photo
// and film date reader and Qt's French texts, and the path of the file it shows, then ends with
// status 0. A check of an installed or unpacked program (./test, on the Debian package) thus
// sees what only the program itself can tell; a user never needs it.

namespace tavorel {

class Form1;
struct SystemServices;

// When the report is asked for, makes it at the window's next paint: called just before the
// event loop starts, once the window shows what it was asked to open.
void ReportAtFirstPaintIfAsked(Form1& window, const SystemServices& services);

}  // namespace tavorel
