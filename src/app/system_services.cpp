/*
 * Special members are defined here, where FileSystem is a complete type, as deleting it through
 * unique_ptr requires.
 */
#include "system_services.h"

#include "core/services/file_system.h"

namespace tavorel {

SystemServices::SystemServices() = default;
SystemServices::SystemServices(SystemServices&&) noexcept = default;
SystemServices& SystemServices::operator=(SystemServices&&) noexcept = default;
SystemServices::~SystemServices() = default;

}  // namespace tavorel
