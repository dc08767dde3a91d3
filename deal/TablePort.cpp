/*
 * Keeps one installed table port, a silent one until another is set, and one search context for
 * the whole run. The context's observer holds no port of its own: each search callback asks
 * TablePort() at the moment it fires. Installing a new port therefore also redirects the search's
 * progress, cursor and caption output, with no need to rebuild the context.
 */
#include "deal/TablePort.h"

namespace {

TSilentTablePort SilentPort;
TTablePort* InstalledPort = &SilentPort;

// Hands the search's side effects to the table port installed at the time.
class TPortSearchObserver final : public TSearchObserver {
 public:
  void SearchProgress(Byte done, Byte total) override { TablePort().SearchProgress(done, total); }
  void SearchSeconds(int seconds) override { TablePort().SearchSeconds(seconds); }
  void SearchCount(Byte current, Byte total) override { TablePort().SearchCount(current, total); }
  void SearchTrace(const AnsiText& text) override { TablePort().SearchTrace(text); }
  void MoveStarted(bool waitCursor) override { TablePort().MoveStarted(waitCursor); }
  void MoveFinished(bool waitCursor) override { TablePort().MoveFinished(waitCursor); }
  void InfoCaption(const UText& caption) override { TablePort().InfoCaption(caption); }
};

}  // namespace

TTablePort& TablePort() { return *InstalledPort; }

// A null argument falls back to the silent port, so TablePort() always has an object to return.
void SetTablePort(TTablePort* port) { InstalledPort = port != nullptr ? port : &SilentPort; }

TSearchContext& TableSearchContext() {
  // Function-local statics are built on first use, the observer before the context that holds its
  // address.
  static TPortSearchObserver observer;
  static TSearchContext context(&observer);
  return context;
}

TBidCode TSilentTablePort::ShowBiddingDialog() {
  return TorgMode() == TorgModeContract ? GameState().Contract : BidPass;
}
