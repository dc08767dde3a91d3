/*
 * Keeps the announcer that the deal flow tells its steps to: a pointer that starts at a file-local
 * announcer whose every call does nothing, until SetDealAnnouncer swaps it.
 */
#include "deal/DealAnnouncer.h"

namespace {

class TSilentAnnouncer final : public TDealAnnouncer {
 public:
  void BidSaid(Byte, bool, TBidCode, TGamePhase) override {}
  void WhistSaid(Byte, bool, TGamePhase) override {}
  void WhistPlayChosen(bool) override {}
  void TalonOpened() override {}
  void TalonTaken() override {}
  void Discarded(TStr2, TStr2, bool, TBidCode) override {}
  void DealTotalShown() override {}
  void PlayStarted() override {}
  void CardPlayed(Byte) override {}
  void TrickCollected() override {}
  void DealDealt(const TCardList&, const TValueList&, Byte, int32_t, const TConv&) override {}
};

TSilentAnnouncer SilentAnnouncer;
TDealAnnouncer* InstalledAnnouncer = &SilentAnnouncer;

}  // namespace

TDealAnnouncer& DealAnnouncer() { return *InstalledAnnouncer; }

void SetDealAnnouncer(TDealAnnouncer* announcer) {
  // Null falls back to the silent announcer, so DealAnnouncer never dereferences null.
  InstalledAnnouncer = announcer != nullptr ? announcer : &SilentAnnouncer;
}
