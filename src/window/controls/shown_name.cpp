#include "controls/shown_name.h"

namespace tavorel {

QString ShownName(std::string_view systemName) {
    return QString::fromUtf8(systemName.data(), static_cast<qsizetype>(systemName.size()));
}

}  // namespace tavorel
