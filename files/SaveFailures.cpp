#include "files/SaveFailures.h"

#include "base/UiHooks.h"
#include "base/Words.h"

bool TellUnsaved(const std::string& path, bool saved) {
  if (saved) {
    UnsavedFilesSaid.erase(path);
    return true;
  }
  // The words of every other writer's failure, with the file it was.
  if (UnsavedFilesSaid.insert(path).second)
    ShowMessageBox(TMsgIcon::Error, LangText(TxtDiskWriteError) + "\n\r" + path);
  return false;
}
