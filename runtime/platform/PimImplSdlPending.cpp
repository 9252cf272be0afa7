// Stand-ins for the platform operations that other parts of the platform provide (file
// dialogs, sound, downloads): each gives the operation's failure result until its own file
// replaces it.
#include "runtime/platform/PimImplSdl.h"

namespace pimlib {

std::string CPimImplSdl::SaveFileDialog(const std::string&) { return {}; }
std::string CPimImplSdl::OpenFileDialog(const std::string&) { return {}; }
void CPimImplSdl::PlaySound(const vm::CValue&) {}
void CPimImplSdl::StopSounds() {}
std::string CPimImplSdl::DownloadFile(const std::string&) { return {}; }

}  // namespace pimlib
