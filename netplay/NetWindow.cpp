/*
 * Connects the program's single network game to the window. InstallNetworkGame makes the TNetGame
 * and routes the peer transport and the open, close and end hooks to the functions here. It leaves
 * the wait dialog and the chat-line wiring to the start-up window makers, which run once the forms
 * exist. Every function here checks NetSockets for null before using it. OpenNetworkGame then
 * blocks in the wait dialog until the Joined event accepts it or its cancel closes the game.
 */
#include "netplay/NetWindow.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>

#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "deal/TablePort.h"
#include "netplay/FormWait.h"
#include "netplay/NetGame.h"
#include "protocol/ChatMessages.h"
#include "protocol/PeerSend.h"
#include "rules/GameState.h"
#include "table/BiddingDialog.h"
#include "table/HandDisplay.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableLayout.h"
#include "table/TableMessages.h"
#include "ui/SongAndVoice.h"

namespace {

// The send button listens for the code while it has the focus.
class TSendButtonKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Focus changes empty ChatKeyBuffer, so the code counts only when it is typed while the button
  // keeps the focus. The base eventFilter's answer is returned, so the button still handles every
  // key itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        ChatKeyBuffer.clear();
        break;
      case QEvent::KeyPress: {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) ChatButtonKey(text);
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

// The key filter is parented to the button, so Qt frees it along with the button.
void ConnectChatLine() {
  if (!Form1) return;
  QObject::connect(Form1->Edit1, &QLineEdit::returnPressed, Form1->Edit1, [] { SendChatLine(); });
  QObject::connect(Form1->BitBtn1, &QPushButton::clicked, Form1->BitBtn1, [] { SendChatLine(); });
  Form1->BitBtn1->installEventFilter(new TSendButtonKeys(Form1->BitBtn1));
}

void InstallEvents(TNetGame& net) {
  // The host (role 1) calls ShowJoins; every other role runs the wait dialog's timer handler
  // directly.
  net.Events.WaitChanged = [] {
    if (!FormWait) return;
    if (NetRole() == 1) FormWait->ShowJoins();
    else FormWait->Timer1Timer();
  };
  net.Events.Joined = [] {
    if (FormWait && FormWait->isVisible()) FormWait->accept();
  };
  net.Events.BrokenOff = [] { BreakOffToMenu(); };
  net.Events.ConnectionEnded = [] { DisableChatLine(); };
  net.Events.CloseBiddingDialog = [] {
    if (FormTorg && FormTorg->isVisible()) FormTorg->reject();
  };
}

}  // namespace

void InstallNetworkGame() {
  // Deleting first lets a repeated call replace the game instead of leaving the old one alive.
  delete NetSockets;
  NetSockets = new TNetGame(qApp);
  InstallEvents(*NetSockets);
  SetPeerTransport(NetSockets);
  OpenNetworkGameHook = [](const QString& address, int port) { OpenNetworkGame(address, port); };
  CloseNetworkGameHook = [] { CloseNetworkGame(); };
  EndNetworkGameHook = [] { EndNetworkGame(); };
  StartUpWindowMakers.push_back([] {
    CreateFormWait();
    FormWait->CancelHook = [] { CloseNetworkGame(); };
    FormFontHooks.push_back([] {
      if (FormWait)
        FormWait->ApplyFonts(ScaleFontSize(WaitLabelFontHeight, "decor"),
                             ScaleFontSize(WaitButtonFontHeight, "decor"));
    });
    ConnectChatLine();
  });
}

void OpenNetworkGame(const QString& address, int port) {
  if (!NetSockets) return;
  CreateFormWait();
  const bool host = address.isEmpty();
  if (host) {
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
    // With NetListenOnFreePort set, port 0 lets the system choose the port. On failure NetStage
    // goes back to 0 and the wait dialog is never shown. Only an address already in use gets its
    // own message; every other error reads as a wrong port.
    if (!NetSockets->OpenHost(NetListenAddress, NetListenOnFreePort ? 0 : static_cast<quint16>(port), &error)) {
      NetStage() = 0;
      // A port another program (or another copy) holds is no wrong port.
      ShowMessageBox(TMsgIcon::Error,
                     LangText(error == QAbstractSocket::AddressInUseError ? TxtPortInUse : TxtIncorrectPort));
      return;
    }
  } else {
    // Join's outcome is not checked here; the wait dialog opens either way.
    NetSockets->Join(address, static_cast<quint16>(port));
  }
  FormWait->Prepare(host);
  FormWait->exec();
}

void CloseNetworkGame() {
  if (NetSockets) NetSockets->Close();
  DisableChatLine();
}

void EndNetworkGame() {
  // Unlike CloseNetworkGame, this leaves NetSockets null, so every later open or send here returns
  // at once.
  if (!NetSockets) return;
  TNetGame* net = NetSockets;
  NetSockets = nullptr;
  // Its orderly closes start here and end in its destructor, which reads
  // each connection until its peer has closed too (or its time is up).
  delete net;
  DisableChatLine();
}

void SendChatLine() {
  if (!Form1 || !NetSockets) return;
  const QString typed = Form1->Edit1->text();
  if (typed.isEmpty()) return;
  // The text shown locally is the one SendChat returns, not the typed line. An empty return shows
  // nothing, yet the edit is cleared either way.
  const AnsiText sent = NetSockets->SendChat(Utf8ToAnsi(typed.toStdString()));
  // The writer sees what the others get.
  if (!sent.empty()) AddMessageLine(NetRole(), ChatPanelLine(sent));
  Form1->Edit1->clear();
}

void ChatButtonKey(const QString& typed) {
  ChatKeyBuffer += typed.toStdString();
  int32_t value = 0;
  const char* end = ChatKeyBuffer.data() + ChatKeyBuffer.size();
  // The whole buffer must parse as one number equal to HandRevealCode. With "12", parsing stops at
  // the end, while "12a" stops at the "a", and too many digits report out of range, so neither of
  // those matches. A mismatch keeps the buffer, so one stray key spoils the code until the focus
  // moves.
  const auto [at, ec] = std::from_chars(ChatKeyBuffer.data(), end, value);
  if (ec != std::errc() || at != end || value != HandRevealCode) return;
  HandsRevealed = HandsRevealed != 0 ? 0 : 1;
  ChatKeyBuffer.clear();
  DrawHand(1, HandsRevealed != 0);
  DrawHand(2, HandsRevealed != 0);
}

void DisableChatLine() {
  if (!Form1) return;
  Form1->Edit1->setEnabled(false);
  Form1->BitBtn1->setEnabled(false);
}

void BreakOffToMenu() {
  // Without Form1 the game is still ended and the menu shown; only the timer, the menu items, the
  // music and the help topic are skipped.
  CancelCardSearch();
  ShowMessageBox(TMsgIcon::Error, LangText(TxtOneOfPlayers) + " " + LangText(TxtHasInterruptedGame) +
                                      "\n" + LangText(TxtPressOkForMenu));
  HideTableControls();
  MenuMode = 1;
  GameState().GameOn = false;
  ShowMainMenu(0);
  if (!Form1) return;
  Form1->Timer1->SetEnabled(true);
  for (QAction* item : {Form1->Quit, Form1->GenCount, Form1->ChangeName, Form1->MConv})
    item->setEnabled(false);
  if (MusicOn != 0) PlayMusic(true, Form1->MediaPlayer1);
  Form1->HelpTopic = 1;
}
