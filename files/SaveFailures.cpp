/*
 * Shows the player failed saves and damaged files set aside; UnsavedFilesSaid remembers each path
 * whose failure was shown, so it is not shown again until a save of that path works.
 */
#include "files/SaveFailures.h"

#include "base/FileIO.h"
#include "base/UiHooks.h"
#include "base/Words.h"

bool TellUnsaved(const std::string& path, bool saved, const std::string& words) {
  if (saved) {
    UnsavedFilesSaid.erase(path);
    return true;
  }
  // insert's second is true only for a path not yet in the set, so the box shows once per path.
  if (UnsavedFilesSaid.insert(path).second) ShowMessageBox(TMsgIcon::Error, words);
  return false;
}

bool TellUnsaved(const std::string& path, bool saved) {
  return TellUnsaved(path, saved, LangText(TxtDiskWriteError) + "\n\r" + path);
}

void TellSetAside(const std::string& path) {
  ShowMessageBox(TMsgIcon::Error, LangText(TxtIncorrectFile) + " \"" + path + "\"!");
}

bool SetAsideAndTell(const std::string& path, const std::optional<std::string>& judged, const THeldFile& file) {
  if (!SetFileAsideIfUnchanged(path, judged, file)) return false;
  TellSetAside(path);
  return true;
}
