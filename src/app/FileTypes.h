#pragma once
// The file types the program registers for its whole run.

#include "framework/Dialogs.h"

#include <memory>

namespace FileTypes {

extern std::shared_ptr<FileType> pText;
extern std::shared_ptr<FileType> pAny;

void Initialize();

} // namespace FileTypes
