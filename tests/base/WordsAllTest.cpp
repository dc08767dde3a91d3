/*
 * Checks the interface word table. Fixed texts are compared byte for byte, and rules are checked
 * across every entry listed in WordsAllEntries. Each TWordEntry is indexed by language (0 English,
 * 1 Russian, 2 German) and yields a UTF-8 C string. The row tables pair each entry's stringized
 * name with its address and expected texts, so SCOPED_TRACE reports failures by name. The
 * table-wide checks cover valid non-empty UTF-8, LF CR line breaks, 39-character club headers,
 * blanks at join points and distinct names within groups.
 */
#include "base/WordsAll.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

namespace {

// These are the language indices into a TWordEntry, in the same order as LangIndex in the state
// tests.
constexpr int kEn = 0;
constexpr int kRu = 1;
// German is the last of the three indices, so the language loops below run from 0 to 2.
constexpr int kDe = 2;

// Number of code points of a UTF-8 text; -1 when the text is not valid UTF-8.
int CodePoints(const char* text) {
  // The text is read as unsigned so the lead-byte tests against 0x80 and the masks work without
  // sign extension.
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  // This counts whole sequences and is returned only if every sequence checks out.
  int count = 0;
  // The loop stops at the terminating NUL, so an empty text counts 0.
  while (*p != 0) {
    int extra = 0;
    // The top bits of the lead byte tell how many continuation bytes follow: 0xxxxxxx none,
    // 110xxxxx one, 1110xxxx two, 11110xxx three.
    if (*p < 0x80) {
      extra = 0;
    } else if ((*p & 0xE0) == 0xC0) {
      extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      extra = 3;
    } else {
      // A continuation byte in lead position, or a lead byte of 0xF8 or above, makes the whole
      // text invalid.
      return -1;
    }
    // This steps past the lead byte, and the inner loop leaves p on the next lead byte.
    ++p;
    // Each following byte must match 10xxxxxx. The terminating NUL fails this test, so a cut
    // sequence returns -1 before the loop reads past the string.
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return -1;
    }
    // Each sequence adds one, whatever its length. For example, "Пр" is 4 bytes but counts 2, and
    // "Mr.X" counts 4.
    ++count;
  }
  return count;
}

// One expected row holds the entry's name for tracing, its address, and its English, Russian and
// German texts.
struct TripleRow {
  const char* name;
  // This points at the table entry itself, so the tests read the live texts and not a copy.
  const TWordEntry* entry;
  const char* en;
  const char* ru;
  const char* de;
};

// This is the same as TripleRow but carries only the English text.
struct EnglishRow {
  const char* name;
  const TWordEntry* entry;
  const char* en;
};

// The macro stringizes the identifier and takes its address, so a row names its entry only once
// and a misspelt identifier fails to compile. __VA_ARGS__ supplies one text for EnglishRow and
// three for TripleRow, in field order.
#define WORD_ROW(entry, ...) {#entry, &entry, __VA_ARGS__}

// Entries whose three texts are fixed where they are shown.
const TripleRow kQuotedTriples[] = {
    WORD_ROW(ProductTitle, "Morvastel", "Морвастель", "Morvastel"),
    WORD_ROW(ProductTitleCaps, "MORVASTEL", "МОРВАСТЕЛЬ", "MORVASTEL"),
    WORD_ROW(TxtReleaseDate, "14 February, 2018", "14 Февраля, 2018", "14 Februar, 2018"),
    WORD_ROW(TxtExitToMenu, "Exit to menu", "Выход в меню", "Zurück ins Menü"),
    WORD_ROW(TxtWaitingForServer, "Expectation of the server...", "Ожидание сервера...", "Warten auf Server..."),
    WORD_ROW(TxtNextGame, "Next game", "Следующий кон", "Nächstes Spiel"),
    WORD_ROW(TxtDealLabel, "Game", "Кон", "Spiel"),
    WORD_ROW(TxtToBegin, "To Begin", "Начало Кона", "Spiel starten"),
    WORD_ROW(TxtPass, "Pass", "Пас", "Passe"),
    WORD_ROW(TxtOpenTalon, "To open cards", "Открыть прикуп", "Offene Talon"),
    WORD_ROW(TxtDiscardCards, "To communicate cards", "Снести карты", "Reisse Karten"),
    WORD_ROW(TxtPlayRaspasy, "To play Raspasi", "Играть Распасы", "Spielen Raspasy"),
    WORD_ROW(TxtToPlay, "To play ", "Играть ", "Spielen "),
    WORD_ROW(TxtIPlay, "I play ", "Играю ", "Ich spiele "),
    WORD_ROW(TxtMisere, "Misere", "Мизер", "Nullspiel"),
    WORD_ROW(TxtSuitHearts, "hearts", "червей", "Herz"),
    WORD_ROW(TxtSuitDiamonds, "diamonds", "бубен", "Karo"),
    WORD_ROW(TxtSuitClubs, "clubs", "треф", "Kreuz"),
    WORD_ROW(TxtSuitSpades, "spades", "пик", "Pik"),
    WORD_ROW(TxtWhist, "Whist", "Вист", "Whist"),
    WORD_ROW(TxtNoTrump, "WT", "БК", "OT"),
    WORD_ROW(TxtTotalOfGame, "Total of game", "Итог кона", "Ergebnis des Spiel"),
    WORD_ROW(TxtBidding, "Trade", "Торговля", "Auktion"),
    WORD_ROW(TxtWithoutThree, "Without 3", "Без трёх", "Ohne Drei"),
    WORD_ROW(TxtInBright, "in bright", "в светлую", "im Licht"),
    WORD_ROW(TxtInDark, "in dark", "в тёмную", "im Dunkeln"),
    WORD_ROW(TxtFirstHand, "First Hand", "Первая Рука", "Erster Hand"),
    WORD_ROW(TxtDeclarer, "Main player", "Главный игрок", "Hauptspieler"),
    WORD_ROW(TxtWhister, "Whister", "Вистующий", "Whist"),
    WORD_ROW(TxtIncorrectFile, "The incorrect file", "Неверный файл", "Ungültige Datei"),
    WORD_ROW(TxtCannotFindFile, "Cann`t find the file", "Не могу найти файл", "Kann nicht finden Datei"),
    WORD_ROW(TxtCannotSaveOptions, "Cann`t save options!", "Не могу сохранить опции!", "Optionen kann nicht gespeichert werden!"),
    WORD_ROW(TxtDiskWriteError, "Error of disk writing!!", "Ошибка записи на диск!", "Fehler beim Schreiben auf die Festplatte!"),
    WORD_ROW(TxtCannotCreateMusicFile, "Cann`t create music file!", "Не могу создать музыкальный файл!", "Eine Musikdatei kann nicht erstellt werden!"),
    WORD_ROW(TxtStatFileInvalid, "Statistics file is invalid!", "Файл статистики неверен!", "Statische Datei ist ungültig!"),
    WORD_ROW(TxtLeaveToMainMenuQuestion, "You want to leave in the main menu?", "Вы хотите выйти в главное меню?", "Willst du ins Hauptmenü gehen?"),
    WORD_ROW(TxtDataWillBeLost, "All datas for want of it will be lost!", "Все данные при этом будут утеряны!", "Alle Daten werden gelöscht!"),
    WORD_ROW(TxtLeaveGameQuestion, "You want to leave from game?", "Вы хотите выйти из игры?", "Das Spiel beenden?"),
    WORD_ROW(TxtNameChanged, "Your name and/or the password were successfully changed!\n\rNew name: ", "Ваше имя и/или пароль были успешно изменены!\n\rНовое имя: ", "Ihren Namen und/oder Ihr Passwort wurde erfolgreich geändert!\n\rObschee Name: "),
    WORD_ROW(TxtServerSetsConventions, "If You`re going to be a Server, specify a Convention, if Client-ignore them.", "Если Вы собираетесь быть Сервером, укажите Конвенции, если Клиентом - проигнорируйте их.", "Wenn Sie ein Server sein wollen, wählen Sie die Konvention, wenn der Kunde - zu ignorieren."),
    WORD_ROW(TxtWorldTopTenUnavailable, "Redoz Ivu Vod Tournament is temporarily unavailable!", "Турнир Redoz Ivu Vod временно недоступен!", "Turnier Redoz Ivu Vod ist vorübergehend nicht verfügbar!"),
    WORD_ROW(TxtChatUnavailable, "Chat is temporarily unavailable!", "Чат временно недоступен!", "Chat ist vorübergehend nicht verfügbar!"),
    WORD_ROW(TxtCannotFind, "Can`t find ", "Не могу найти ", "Kann nicht finden "),
    WORD_ROW(TxtStatistics, "Statistics", "Статистика", "Statistiken"),
    WORD_ROW(TxtAttention, "Attention", "Attention", "Attention"),
    WORD_ROW(TxtWorldTop10Hint, "World Top 10", "World Top 10", "World Top 10"),
    WORD_ROW(TxtWaitCancel, "Cancel", "Cancel", "Cancel"),
    WORD_ROW(TxtComputerSeatName, "PC", "PC", "PC"),
    WORD_ROW(TxtDefaultName, "Mr.X", "Mr.X", "Mr.X"),
    WORD_ROW(TxtPleaseWait, "Please, wait...", "Пожалуйста, подождите...", "Bitte warten..."),
    WORD_ROW(TxtWaitingForPlayers, "Expectation of connection of other players...", "Ожидание подключения других игроков...", "Andere Spieler warten..."),
    WORD_ROW(TxtWaitingForGame, "Expectation of game...", "Ожидание игры...", "Die Zeit des Wartens..."),
    WORD_ROW(TxtSecondPlayerJoined, "The second player was connected...", "Подключился второй игрок...", "Trat zweiten Spieler..."),
    WORD_ROW(TxtThirdPlayerJoined, "The third player was connected...", "Подключился третий игрок...", "Trat dritten Spieler..."),
    WORD_ROW(TxtNoGamesAvailable, "There are no accessible games", "Нет доступных игр", "Es gibt keine zugängliche Spiele"),
    WORD_ROW(TxtNewPlayer, "New Player", "Новый Игрок", "Neuer Spieler"),
    WORD_ROW(TxtOptions, "Options", "Опции", "Optionen"),
    WORD_ROW(TxtTopTen, "Top Ten", "Чемпионы", "Die Meister"),
    WORD_ROW(TxtExit, "Exit", "Выход", "Exit"),
    WORD_ROW(TxtHistory, "History", "История", "Geschichte"),
    WORD_ROW(TxtMode, "Mode", "Режим", "Modus"),
    WORD_ROW(TxtGeneralScore, "General score", "Общий счёт", "Endstand, Insgesamt"),
    WORD_ROW(TxtChangeName, "To change a name", "Изменить имя", "Ändern des Namens der"),
    WORD_ROW(TxtHelp, "Help", "Помощь", "Hilfe"),
    WORD_ROW(TxtAbout, "About", "О Программе", "Über das Programm"),
    WORD_ROW(TxtGeneral, "General", "Общие", "Allgemeine"),
    WORD_ROW(TxtMultimedia, "Multimedia", "Мультимедиа", "Multimedia"),
    WORD_ROW(TxtSound, "Sound", "Звук", "Sound"),
    WORD_ROW(TxtMusic, "Music", "Музыка", "Musik"),
    WORD_ROW(TxtCards, "Cards", "Карты", "Karten"),
    WORD_ROW(TxtDecks, "Decks", "Рубашки", "Decks"),
    WORD_ROW(TxtFonts, "Fonts", "Шрифты", "Fonts"),
    WORD_ROW(TxtModification, "Modification", "Изменение", "Änderung"),
    WORD_ROW(TxtChangeDecks, "To change decks", "Менять рубашки", "Änderung Decks"),
    WORD_ROW(TxtAlwaysOne, "Always one", "Всегда одна", "Immer eine"),
    WORD_ROW(TxtRandom, "Random", "Случайно", "Zufällige"),
    WORD_ROW(TxtGifAnimation, "Gif-animation", "Gif-анимация", "Gif-Animation"),
    WORD_ROW(TxtFlyCards, "\"Fly\" cards", "\"Летающие\" карты", "\"Fliegende\" Karten"),
    WORD_ROW(TxtOwnMouseCursor, "Red mouse cursor", "Собственный курсор мыши", "Eigene Mauszeiger"),
    WORD_ROW(TxtLargeFont, "Large font", "Крупный шрифт", "Große Schrift"),
    WORD_ROW(TxtSmallFont, "Small font", "Мелкий шрифт", "Kleine Schrift"),
    WORD_ROW(TxtSpecialFont, "Special font", "Особый шрифт", "Sonderschrift"),
    WORD_ROW(TxtScalePercent, "Scale, %", "Масштаб, %", "Skala, %"),
    WORD_ROW(TxtDefault, "Default", "По умолчанию", "Standard"),
    WORD_ROW(TxtFontWarning, "Attention!\n\rThese installations should be changed only in case of incorrect map of fonts!", "Внимание!\n\rЭти установки следует изменять только в случае некорректного отображения шрифтов!", "Aufmerksamkeit!\n\rDas Installation sollte nur im Falle einer falschen Schriftart Anzeige geändert werden!"),
    WORD_ROW(TxtSmallWindow, "Small window", "Маленькое окно", "Ein kleines Fenster"),
    WORD_ROW(TxtAverageWindow1, "Average window 1", "Среднее окно 1", "Das mittlere Fenster 1"),
    WORD_ROW(TxtAverageWindow2, "Average window 2", "Среднее окно 2", "Das mittlere Fenster 2"),
    WORD_ROW(TxtLargeWindow, "Large window", "Большое окно", "Ein großes Fenster"),
    WORD_ROW(TxtFullScreen, "Full screen", "На весь экран", "Vollbild"),
    WORD_ROW(TxtSpeed, "Speed", "Скорость", "Speed"),
    WORD_ROW(TxtDeckName01, "Classical-1", "Классические-1", "Klassisch-1"),
    WORD_ROW(TxtDeckName02, "Medieval-1", "Средневековые-1", "Mittelalterliche-1"),
    WORD_ROW(TxtDeckName03, "Modern", "Современные", "Modern"),
    WORD_ROW(TxtDeckName04, "Ancient Egypt", "Древний Египет", "Alten Ägypten"),
    WORD_ROW(TxtDeckName05, "Baronesse", "Баронесса", "Die Baronin"),
    WORD_ROW(TxtDeckName06, "Celtic", "Кельты", "Die Kelten"),
    WORD_ROW(TxtDeckName07, "Corona", "Корона", "Krone"),
    WORD_ROW(TxtDeckName08, "Crown", "Царские", "König"),
    WORD_ROW(TxtDeckName09, "English Pattern", "Английские", "Englisch Pattern"),
    WORD_ROW(TxtDeckName10, "Frankfurt", "Франкфурт", "Frankfurt"),
    WORD_ROW(TxtDeckName11, "Historical costumes", "Исторические костюмы", "Historische Kostüme"),
    WORD_ROW(TxtDeckName12, "Native Americans", "Индейцы", "Indianer"),
    WORD_ROW(TxtDeckName13, "Old Garden Roses", "Розы старого сада", "Alte Garten-Rosen"),
    WORD_ROW(TxtDeckName14, "Parrots", "Попугаи", "Papageien"),
    WORD_ROW(TxtDeckName15, "Royal", "Королевские", "Royal"),
    WORD_ROW(TxtDeckName16, "Shakespeare", "Шекспир", "Shakespeare"),
    WORD_ROW(TxtDeckName17, "Big Ben", "Биг Бен", "Big Ben"),
    WORD_ROW(TxtDeckName18, "Four Reigns of English History", "Четыре этапа английской истории", "Vier Phasen der englischen Geschichte"),
    WORD_ROW(TxtDeckName19, "Large Print London", "Лондон", "London"),
    WORD_ROW(TxtDeckName20, "Classical-2", "Классические-2", "Klassisch-2"),
    WORD_ROW(TxtDeckName21, "Hearts", "Сердечки", "Herzen"),
    WORD_ROW(TxtDeckName22, "Seasons", "Времена года", "Jahreszeiten"),
    WORD_ROW(TxtDeckName23, "Rhine Style", "Рейнский стиль", "Rhein-Stil"),
    WORD_ROW(TxtDeckName24, "Medieval-2", "Средневековые-2", "Mittelalterliche-2"),
    WORD_ROW(TxtDeckName25, "Doods", "Дудс", "Doods"),
    WORD_ROW(TxtDeckName26, "Playboy", "Playboy", "Playboy"),
    WORD_ROW(TxtDeckName27, "Epic", "Эпические", "Epos"),
    WORD_ROW(TxtDeckName28, "USSR", "СССР", "UdSSR"),
    WORD_ROW(TxtDeckName29, "Plastic", "Пластиковые", "Plastic"),
    WORD_ROW(TxtDeckName30, "Skat - German suits", "Скатные - Немецкие масти", "Skat - Deutsches Blatt"),
    WORD_ROW(TxtDeckName31, "Skat - Tournament suits", "Скатные - Турнирные масти", "Skat - Turnierblatt"),
    WORD_ROW(TxtDeckName32, "Skat - French suits", "Скатные - Французские масти", "Skat - Franzöesisches Blatt"),
    WORD_ROW(TxtDeckName33, "White palekh", "Белый палех", "Weiße Palech"),
    WORD_ROW(TxtDeckName34, "Diana", "Диана", "Diana"),
    WORD_ROW(TxtDeckName35, "Princely", "Княжеские", "Prinz"),
    WORD_ROW(TxtDeckName36, "For solitaires", "Пасьянсные", "Für Solitaires"),
    WORD_ROW(TxtDeckName37, "Satin", "Атласные", "Satin"),
    WORD_ROW(TxtDeckName38, "Slavic", "Славянские", "Slawische"),
    WORD_ROW(TxtDeckName39, "Maya", "Майя", "Maya"),
    WORD_ROW(TxtDeckName40, "Bast", "Лубочные", "Bast"),
    WORD_ROW(TxtDeckName41, "Carpet", "Ковёр", "Teppich"),
    WORD_ROW(TxtDeckName42, "Cross", "Крест", "Kreuz"),
    WORD_ROW(TxtDeckName43, "Chess", "Шахматные", "Schach"),
    WORD_ROW(TxtDeckName44, "Diamond", "Алмазные", "Diamant"),
    WORD_ROW(TxtDeckName45, "Knightly", "Рыцарские", "Tjost"),
    WORD_ROW(TxtDeckName46, "Animals", "Животные", "Tiere"),
    WORD_ROW(TxtDeckName47, "Flowers", "Цветы", "Blumen"),
    WORD_ROW(TxtDeckName48, "Places", "Достопримечательности", "Punkte des Interesses"),
    WORD_ROW(TxtDeckName49, "Other", "Разные", "Verschiedene"),
    WORD_ROW(TxtDeckName50, "Russian", "Русские", "Russen"),
    WORD_ROW(TxtBgShort, "BG", "Фон", "HG"),
    WORD_ROW(TxtBackground, "Background", "Фон", "Hintergrund"),
    WORD_ROW(TxtBackgroundName01, "Sun", "Солнце", "Sun"),
    WORD_ROW(TxtBackgroundName02, "Felt", "Чувственный", "Sinnlich"),
    WORD_ROW(TxtBackgroundName03, "Gradient", "Градиент", "Farbverlauf"),
    WORD_ROW(TxtBackgroundName04, "Cloth", "Ткань", "Tuch"),
    WORD_ROW(TxtBackgroundName05, "Carpet", "Ковер", "Teppich"),
    WORD_ROW(TxtBackgroundName06, "Tree", "Дерево", "Baum"),
    WORD_ROW(TxtBackgroundName07, "Casino", "Казино", "Casino"),
    WORD_ROW(TxtBackgroundName08, "Pattern", "Узор", "Muster"),
    WORD_ROW(TxtBackgroundName09, "Silk", "Шёлк", "Seide"),
    WORD_ROW(TxtBackgroundName10, "Ornament", "Орнамент", "Verzierung"),
    WORD_ROW(TxtGreen, "Green", "Зеленый", "Grün"),
    WORD_ROW(TxtRed, "Red", "Красный", "Rot"),
    WORD_ROW(TxtOrange, "Orang", "Оранжевый", "Orange"),
    WORD_ROW(TxtYellow, "Yellow", "Желтый", "Gelb"),
    WORD_ROW(TxtLightBlue, "Light-Blue", "Голубой", "Hellblau"),
    WORD_ROW(TxtDarkBlue, "Dark Blue", "Синий", "Dunkelblau"),
    WORD_ROW(TxtViolet, "Violet", "Фиолетовый", "Lila"),
    WORD_ROW(TxtMultiplayer, "Multiplayer", "Сетевая игра", "Multiplayer"),
    WORD_ROW(TxtGameTab, "Game", "Игра", "Spielen"),
    WORD_ROW(TxtWhoHelpsMisereTen, "Who helps to play Misere and Ten:", "Кто помогает играть Мизер и Десятерную:", "Wer hilft Misere und Ten zu spielen:"),
    WORD_ROW(TxtMan, "Man", "Человек", "Man"),
    WORD_ROW(TxtComputer, "Computer", "Компьютер", "Computer"),
    WORD_ROW(TxtEveryManForHimself, "Every man for himself", "Каждый за себя", "Jeder für sich"),
    WORD_ROW(TxtStatisticsTitle, "Statistics", "Статистика", "Statistik"),
    WORD_ROW(TxtConvention, "Convention", "Конвенции", "Konvention"),
    WORD_ROW(TxtRadio, "Radio", "Радио", "Radio"),
    WORD_ROW(TxtPassport, "Passport", "Паспорт", "Kennkarte"),
    WORD_ROW(TxtChat, "Chat", "Чат", "Chat"),
    WORD_ROW(TxtRaspasy, "Raspasi", "Распасы", "Raspasy"),
    WORD_ROW(TxtTopTenScore, "Score", "Счет", "Endstand"),
    WORD_ROW(TxtAboutPhp, "Programming php:", "Программирование php:", "Programmierung PHP:"),
    WORD_ROW(TxtAboutIdea, "The author of idea:", "Автор идеи:", "Autor der Idee:"),
    WORD_ROW(TxtAboutGameKind, "Popular Russian game", "Популярная русская игра", "Eine beliebte russische Spiel"),
    WORD_ROW(TxtAboutThanks, "Separate thank you:", "Отдельное спасибо:", "Besonderen Dank an:"),
    WORD_ROW(TxtAboutThanksHint, "Подробнее в помощи", "Подробнее в помощи", "Подробнее в помощи"),
    WORD_ROW(TxtAboutFragments, "In the program many graphic, sound and musical fragments were used.\n\rThank you to their authors.", "В программе было использовано много графических, звуковых и музыкальных фрагментов. Спасибо их авторам.", "Im Programm wurden viele Grafik, sound und musikalische Fragmente verwendet. Vielen Dank an die Autoren."),
    WORD_ROW(TxtAboutMoreInHelp, "More in detail in the help", "Подробнее в помощи", "Lesen Sie mehr in der Hilfe"),
    WORD_ROW(TxtAboutSite, "Official site:", "Официальный сайт:", "Die offizielle Web-Seite:"),
    WORD_ROW(TxtAboutMail, "E-mail:", "Электронная почта:", "E-mail:"),
    WORD_ROW(TxtResultLabel, "Result: ", "Результат: ", "Endstand: "),
    WORD_ROW(TxtHistoryOfGames, "History of games", "История игр", "Geschichte der Spiele"),
    WORD_ROW(TxtColTime, "Time", "Время", "Zeit"),
    WORD_ROW(TxtColDate, "Date", "Дата", "Datum"),
    WORD_ROW(TxtColPlayer, "Player", "Игрок", "Spieler"),
    WORD_ROW(TxtColDeals, "Games", "Коны", "Spielen"),
    WORD_ROW(TxtColResult, "Result", "Итог", "Endstand"),
    WORD_ROW(TxtColRating, "Rating", "Рейтинг", "Wertung"),
    WORD_ROW(TxtThankTitle, "Support", "Поддержка", "Unterstützung"),
    WORD_ROW(TxtThankLine1, "Thank you for Your support!", "Спасибо за поддержку!", "Danke für Unterstützung!"),
    WORD_ROW(TxtThankLine2, "We have been working on this game for a long time", "Мы долго работали над этой игрой", "Wir haben lange auf dieses Spiel gearbeitet"),
    WORD_ROW(TxtThankLine3, "and we will be happy to get the financial support!", "и будем рады любой Вашей помощи!", " und freuen uns auf alle Ihre Hilfe!"),
    WORD_ROW(TxtPayMethod1, "Yandex.Money:", "Яндекс.Деньги:", "Yandex.Geld:"),
    WORD_ROW(TxtPayMethod2, "WebMoney USD:", "WebMoney USD:", "WebMoney USD:"),
    WORD_ROW(TxtPayMethod3, "WebMoney EURO:", "WebMoney EURO:", "WebMoney EURO:"),
    WORD_ROW(TxtPayMethod4, "PayPal Direct:", "PayPal Direct:", "PayPal Direct:"),
    WORD_ROW(TxtHasInterruptedGame, "has interrupted game!", "прервал игру!", "hat das Spiel unterbrochen!"),
    WORD_ROW(TxtPressOkForMenu, "Press OK for exit to the main menu...", "Нажмите OK для выхода в главное меню...", "Klicken Sie auf OK, um das Hauptmenü zu verlassen..."),
    WORD_ROW(TxtOneOfPlayers, "One of player", "Один из игроков", "Ein Spieler"),
    WORD_ROW(TxtAdvertising, "Advertising", "Реклама", "Werbung"),
    WORD_ROW(TxtPlayOtherGames, "Play our other games:", "Сыграйте в другие наши игры:", "Spielen unsere anderen Spiele:"),
    WORD_ROW(TxtZorInternetRadio, "Zor Internet-Radio", "Zor Интернет-Радио", "Zor Internet-Radio"),
    WORD_ROW(TxtRedozIvuVod, "Redoz Ivu Vod", "Redoz Ivu Vod", "Redoz Ivu Vod"),
    WORD_ROW(TxtCannotWriteResult, "Unable to write the result of the game!", "Не удалось записать результат игры!", "Nicht in der Lage, das Ergebnis des Spiels zu schreiben!"),
    WORD_ROW(TxtCannotSendMessage, "Unable to send a message!", "Не удалось отправить сообщение!", "Nicht in der Lage, um eine Nachricht zu senden!"),
    WORD_ROW(TxtSend, "Send", "Отправить", "Senden"),
    WORD_ROW(TxtClose, "Close", "Закрыть", "Schließen"),
    WORD_ROW(TxtYourScore, "Your score", "Ваш счёт", "Ihr Endstand"),
    WORD_ROW(TxtYourPlace, "Your place", "Ваше место", "Ihr Position"),
    WORD_ROW(TxtNumberOfGames, "Number of games", "Всего игр", "Anzahl der Spiele"),
    WORD_ROW(TxtZorGamesChat, "Zor Games Chat", "Чат игр Zor", "Chat Spiele Zor"),
    WORD_ROW(TxtLastMessageAtBottom, "Last message at the bottom", "Последнее сообщение внизу", "Letzter Nachricht am Boden"),
    WORD_ROW(TxtOpenOnNewMessage, "Open this window when a new message", "Открывать это окно при новом сообщении", "Öffnen Sie das Fenster, wenn eine neue Nachricht"),
    WORD_ROW(TxtMyPassport, "My passport", "Мой паспорт", "Meinen Kennkarte"),
    WORD_ROW(TxtPersonalData, "Personal data", "Личные данные", "Persönliche Daten"),
    WORD_ROW(TxtNick, "Nick", "Ник", "Nick"),
    WORD_ROW(TxtCountry, "Country", "Страна", "Land"),
    WORD_ROW(TxtCity, "City", "Город", "City"),
    WORD_ROW(TxtSex, "Sex", "Пол", "Sex"),
    WORD_ROW(TxtEurope, "Europe", "Европа", "Europe"),
    WORD_ROW(TxtAsia, "Asia", "Азия", "Asien"),
    WORD_ROW(TxtNorthAmerica, "North America", "Северная Америка", "Nordamerika"),
    WORD_ROW(TxtSouthAmerica, "South America", "Южная Америка", "Südamerika"),
    WORD_ROW(TxtOceania, "Oceania", "Океания", "Ozeanien"),
    WORD_ROW(TxtAfrica, "Africa", "Африка", "Afrika"),
    WORD_ROW(TxtMale, "Male", "Мужской", "Männlich"),
    WORD_ROW(TxtFemale, "Female", "Женский", "Weiblich"),
    WORD_ROW(TxtStatSinceVersion, "This statistic is maintained since version 5.2", "Эта статистика ведется начиная с версии 5.2", "Diese Statistik wurde seit Version 5.2 beibehalten"),
    WORD_ROW(TxtILikeThisGame, "I like this game!", "Мне нравится эта игра!", "Ich mag dieses Spiel!"),
    WORD_ROW(TxtNumberStarts, "Number of starts", "Число запусков", "Anzahl der Starts"),
    WORD_ROW(TxtNumberUniqueStarts, "Number of unique starts", "Число уникальных запусков", "Anzahl der einmaligen Starts"),
    WORD_ROW(TxtLikes, "Likes", "Лайки", "Likes"),
    WORD_ROW(TxtLastLike, "Last Like", "Последний Лайк", "Der letzte Like"),
    WORD_ROW(TxtDealsWithPc, "Games played with PC", "Сыграно конов с PC", "Gespielt Spielen mit PC"),
    WORD_ROW(TxtCyclesWithPc, "Cycles played with PC", "Сыграно циклов с PC", "Gespielt Zyklus mit PC"),
    WORD_ROW(TxtPeopleWonWithPc, "Winning people (game with PC)", "Выигрыш людей (игра с PC)", "Menschen gewinnen (spielt mit PC)"),
    WORD_ROW(TxtPeopleLostWithPc, "Loss of people (game with PC)", "Проигрыш людей (игра с PC)", "Verlust von Menschen (spielt mit PC)"),
    WORD_ROW(TxtDealsNet, "Games played Net", "Сыграно конов Net", "Gespielt Spielen Net"),
};

// Entries whose English text is fixed where it is shown; the Russian and
// German texts are free.
const EnglishRow kQuotedEnglish[] = {
    WORD_ROW(TxtSecondsSuffix, " sec."),
    WORD_ROW(TxtTheFile, "The file \""),
    WORD_ROW(TxtBadAttributes, "\" has incorrect attributes!\n\rThe work of the program will be incorrect!"),
    WORD_ROW(TxtPleaseWaitBanner, "Please, wait..."),
    WORD_ROW(TxtZorNewsHint, "Zor News!"),
    WORD_ROW(TxtZorChatHint, "Zor Chat!"),
    WORD_ROW(TxtHelpNotTranslated, "Excuse!\n\rThe file of the help is not translated to the English language."),
    WORD_ROW(TxtIncorrectName, "Incorrect name!"),
    WORD_ROW(TxtPasswordsDoNotCoincide, "The passwords do not coincide!"),
    WORD_ROW(TxtIncorrectPassword, "The incorrect password!"),
    WORD_ROW(TxtIncorrectIPAddress, "Incorrect IP-address!"),
    WORD_ROW(TxtIncorrectPort, "Incorrect Port!"),
    WORD_ROW(TxtChoiceOfSpeed, "Choice of speed"),
    WORD_ROW(TxtSelectFlightSpeed, "Select a flight speed of cards:"),
    WORD_ROW(TxtConvOther, "Other"),
    WORD_ROW(TxtJumpsInBidding, "Jumps in trade"),
    WORD_ROW(TxtAllow, "Allow"),
    WORD_ROW(TxtBan, "Ban"),
    WORD_ROW(TxtApplicationMy, "Application \"My\""),
    WORD_ROW(TxtOpenTalonNormalMisere, "Open buy-in a normal game and Mizere"),
    WORD_ROW(TxtYes, "Yes"),
    WORD_ROW(TxtNo, "No"),
    WORD_ROW(TxtDarkAtOneWhister, "Game \"in the dark\" at one Vist"),
    WORD_ROW(TxtFirstMoveDeclarer, "First move the Main player"),
    WORD_ROW(TxtConvInBright, "In bright"),
    WORD_ROW(TxtConvInDark, "In dark"),
    WORD_ROW(TxtRecordForTrick, "Record for a trick"),
    WORD_ROW(TxtOnePointMountain, "1 point up the Hill"),
    WORD_ROW(TxtTwoPointsMountain, "2 points up the Hill"),
    WORD_ROW(TxtThreeWhists, "3 Whists"),
    WORD_ROW(TxtFourWhists, "4 Whists"),
    WORD_ROW(TxtFiveWhists, "5 Whists"),
    WORD_ROW(TxtTalon, "Talon"),
    WORD_ROW(TxtOpen, "Open"),
    WORD_ROW(TxtDoNotOpen, "Do not open"),
    WORD_ROW(TxtProgression, "Progression"),
    WORD_ROW(TxtProgressionNone, "Missing (1, 1, 1, 1, ...)"),
    WORD_ROW(TxtProgressionBounded, "Bounded arith. (1, 2, 3, 3, ...)"),
    WORD_ROW(TxtHalfFull, "Half / Full"),
    WORD_ROW(TxtHalfPriceGames, "Half price games"),
    WORD_ROW(TxtFullPriceGames, "Full price games"),
    WORD_ROW(TxtWhistSixSpades, "Whist by 6 spades"),
    WORD_ROW(TxtNotNecessarily, "Not necessarily"),
    WORD_ROW(TxtNecessarily, "Necessarily"),
    WORD_ROW(TxtTypeOfWhist, "Type of Whist"),
    WORD_ROW(TxtWhistGreedy, "Redneck"),
    WORD_ROW(TxtWhistGentleman, "Gentleman`s"),
    WORD_ROW(TxtTenGame, "Ten game"),
    WORD_ROW(TxtToWhist, "To Whist"),
    WORD_ROW(TxtToCheck, "To check"),
    WORD_ROW(TxtNoThreeNoWhists, "No three no Whist points"),
    WORD_ROW(TxtNotAllowed, "Not allowed"),
    WORD_ROW(TxtAllowed, "Allowed"),
    WORD_ROW(TxtResponsibility, "Responsibility on 8, 9 and 10 tricks"),
    WORD_ROW(TxtLastWhister, "Last Whist"),
    WORD_ROW(TxtBothWhisters, "Both Whist"),
    WORD_ROW(TxtConsolation, "Consolation by Remiz"),
    WORD_ROW(TxtTenthOfPrize, "0,1 of Prize"),
    WORD_ROW(TxtTenWhists, "10 Whists"),
    WORD_ROW(TxtFifteenWhists, "15 Whists"),
    WORD_ROW(TxtStatRaspasyWon, "Raspasi: win"),
    WORD_ROW(TxtStatRaspasyLost, "Raspasi: losing streak"),
    WORD_ROW(TxtStatRaspasyDeals, "Raspasi: games"),
    WORD_ROW(TxtStatMisereYouWon, "Misere (played You): win"),
    WORD_ROW(TxtStatMisereYouLost, "Misere (played You): losing streak"),
    WORD_ROW(TxtStatMisereYouDeals, "Misere (played You): games"),
    WORD_ROW(TxtStatMisereCompWon, "Misere (played computer): win"),
    WORD_ROW(TxtStatMisereCompLost, "Misere (played computer): losing streak"),
    WORD_ROW(TxtStatMisereCompDeals, "Misere (played computer): games"),
    WORD_ROW(TxtStatNormalYouWon, "Normal game (played You): win"),
    WORD_ROW(TxtStatNormalYouLost, "Normal game (played You): losing streak"),
    WORD_ROW(TxtStatNormalYouDeals, "Normal game (played You): games"),
    WORD_ROW(TxtStatNormalCompWon, "Normal game (played computer): win"),
    WORD_ROW(TxtStatNormalCompLost, "Normal game (played computer): losing streak"),
    WORD_ROW(TxtStatNormalCompDeals, "Normal game (played computer): games"),
    WORD_ROW(TxtStatTotalDeals, "Total games:"),
    WORD_ROW(TxtStatTotalScore, "Total score:"),
    WORD_ROW(TxtStatShareRaspasy, "Raspasi:"),
    WORD_ROW(TxtStatShareMisere, "Misere:"),
    WORD_ROW(TxtStatShareNormal, "Normal games:"),
    WORD_ROW(TxtAutoMethodFailed, "Auto method failed."),
    WORD_ROW(TxtEndOfGame, "The completion of game"),
    WORD_ROW(TxtCongratulations, "CONGRATULATIONS!!!"),
    WORD_ROW(TxtBestResult, "Your result - the best!"),
    WORD_ROW(TxtClubChairman, "You become the chairman of club!"),
    WORD_ROW(TxtGoodResult, "Good result!"),
    WORD_ROW(TxtInTopTen, "You have hitted in top ten players!"),
    WORD_ROW(TxtOurRegrets, "Our regrets..."),
    WORD_ROW(TxtPoorResult, "Your result keeps to wish best"),
    WORD_ROW(TxtNotInTopTen, "You have not hitted in ten best players..."),
    WORD_ROW(TxtHistoryFileItem, "File "),
    WORD_ROW(TxtNoHistoryFiles, "No History Files"),
    WORD_ROW(TxtCannotSaveHistory, "Cann`t save history!"),
    WORD_ROW(TxtInfoPlayer, "Player:  "),
    WORD_ROW(TxtInfoTitle, "Information about game"),
    WORD_ROW(TxtInfoDealNumber, "General number of game:"),
    WORD_ROW(TxtInfoDealInCycle, "Number of round in a current cycle:"),
    WORD_ROW(TxtInfoInitialScore, "The initial score:"),
    WORD_ROW(TxtInfoCurrentScore, "The current score:"),
    WORD_ROW(TxtInfoGeneralScore, "The general score:"),
    WORD_ROW(TxtInfoInitialRating, "The inicial rating:"),
    WORD_ROW(TxtInfoCurrentRating, "The current rating:"),
    WORD_ROW(TxtNoConnect, "No Connect"),
    WORD_ROW(TxtWorldStats, "WORLD STATS"),
};

#undef WORD_ROW

// Each row's three texts must match exactly, byte for byte, including blanks, quotes and line
// breaks.
TEST(WordsAll, QuotedTriplesAreExact) {
  for (const TripleRow& row : kQuotedTriples) {
    // This adds the entry name to any failure message raised in this iteration.
    SCOPED_TRACE(row.name);
    // EXPECT_STREQ compares contents, not pointers, so the entry's text need not share storage
    // with the literal.
    EXPECT_STREQ((*row.entry)[kEn], row.en);
    // The Russian texts are compared as UTF-8, so a letter such as ё in TxtWithoutThree must use
    // the same bytes as the literal.
    EXPECT_STREQ((*row.entry)[kRu], row.ru);
    // The German texts include umlauts and ß, which have no byte in the 1251 code page, so the
    // table must hold UTF-8.
    EXPECT_STREQ((*row.entry)[kDe], row.de);
  }
}

// Only the English column is compared here. The other two columns still face the table-wide checks
// below: non-empty, valid UTF-8, and LF CR breaks.
TEST(WordsAll, QuotedEnglishTextsAreExact) {
  for (const EnglishRow& row : kQuotedEnglish) {
    SCOPED_TRACE(row.name);
    // The English text must match including its leading and trailing blanks, its quotes and its
    // line breaks, as in TxtBadAttributes.
    EXPECT_STREQ((*row.entry)[kEn], row.en);
  }
}

// Fixes the Russian and German texts of three entries. The first two also have their English fixed
// in kQuotedEnglish.
TEST(WordsAll, HistoryAndTopTenTextsSpeakEveryLanguage) {
  struct TRow {
    // This holds the entry address and the two expected non-English texts. English is not looked
    // at in this test.
    const TWordEntry* Entry;
    const char* Ru;
    const char* De;
  };
  // TxtTopTenUnreadable appears in neither quoted table, so these are its only fixed texts.
  const TRow rows[] = {
      {&TxtHistoryFileItem, "Файл ", "Datei "},
      {&TxtNoHistoryFiles, "Нет файлов истории", "Keine Verlaufsdateien"},
      {&TxtTopTenUnreadable, "Список игроков не читается", "Die Spielerliste ist nicht lesbar"},
  };
  for (const TRow& row : rows) {
    EXPECT_STREQ((*row.Entry)[kRu], row.Ru);
    EXPECT_STREQ((*row.Entry)[kDe], row.De);
  }
}

// The two header elements differ only in their last column, score or rating. Each must be exactly
// 39 characters long in every language.
TEST(WordsAll, ClubHeaderElementsAreFixedColumnsOf39Characters) {
  // Rows are the two elements and columns are the three languages in index order. The padding
  // blanks are part of each expected text.
  const char* expected[2][3] = {
      {" The members of club    Games    Score ", "     Члены клуба         Коны    Счёт  ",
       "  Clubs Mitglieder     Spielen Endstand"},
      {" The members of club    Games   Rating ", "     Члены клуба         Коны  Рейтинг ",
       "  Klubs Mitglieder     Spielen Wertung "},
  };
  // The element is the first index of TxtClubHeader and prints counting from 1. This matches
  // ClubHeaderText(2) in the state tests, which yields expected[1][0].
  for (int element = 0; element < 2; ++element) {
    for (int lang = 0; lang < 3; ++lang) {
      SCOPED_TRACE(testing::Message() << "element " << element + 1 << ", language " << lang);
      EXPECT_STREQ(TxtClubHeader[element][lang], expected[element][lang]);
      // Length is counted in code points, not bytes. The Russian lines use two-byte letters, so
      // their byte length is well above 39. The English and German lines are all one-byte, so for
      // them bytes and characters agree.
      EXPECT_EQ(CodePoints(TxtClubHeader[element][lang]), 39);
    }
  }
}

// Walks every entry listed in WordsAllEntries, so entries missing from the quoted tables are
// checked too.
TEST(WordsAll, EveryTextIsNonEmptyValidUtf8) {
  for (const TWordEntry* entry : WordsAllEntries) {
    for (int lang = 0; lang < 3; ++lang) {
      // The English text identifies the entry in the trace, because the list holds only addresses.
      SCOPED_TRACE(testing::Message() << "first text \"" << (*entry)[kEn] << "\", language " << lang);
      // ASSERT stops this entry at a null pointer before strlen or CodePoints would read it.
      ASSERT_NE((*entry)[lang], nullptr);
      // An empty string would pass the null check but would show nothing on screen.
      EXPECT_GT(std::strlen((*entry)[lang]), 0u);
      // A result of -1 marks invalid UTF-8. The check above has already ruled out 0.
      EXPECT_GT(CodePoints((*entry)[lang]), 0);
    }
  }
}

// Each break must be LF followed by CR, the reverse of the CR LF that PageText in the site tests
// puts between lines.
TEST(WordsAll, LineBreaksAreLineFeedThenCarriageReturn) {
  int breaks = 0;
  // Scans every language of every entry and counts each LF as one break.
  for (const TWordEntry* entry : WordsAllEntries) {
    for (int lang = 0; lang < 3; ++lang) {
      // The text is copied into a string so indices can be checked against its size.
      const std::string text = (*entry)[lang];
      SCOPED_TRACE(text);
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
          // An LF as the last byte fails here, which also keeps text[i + 1] inside the string.
          ASSERT_LT(i + 1, text.size());
          // This uses EXPECT, not ASSERT, so a wrong follower is reported and the scan goes on.
          EXPECT_EQ(text[i + 1], '\r');
          ++breaks;
        } else if (text[i] == '\r') {
          // A CR at index 0 fails here, before text[i - 1] would be read.
          ASSERT_GT(i, 0u);
          // This side catches a CR with no LF before it, as in a lone CR or in CR LF order.
          EXPECT_EQ(text[i - 1], '\n');
        }
      }
    }
  }
  // This stops a vacuous pass if no breaks were found. TxtNameChanged, for one, holds a break in
  // each language.
  EXPECT_GT(breaks, 0);  // the table does hold multi-line texts
}

// This is the same text as the default LastPlayerName checked in the state tests.
TEST(WordsAll, DefaultNameIsTheSameInAllLanguages) {
  for (int lang = 0; lang < 3; ++lang) EXPECT_STREQ(TxtDefaultName[lang], "Mr.X");
}

// Info mode speaks Russian whatever the language, each text with the blanks
// and signs it is joined by.
TEST(WordsAll, InfoModeTextsAreTheSameInEveryLanguage) {
  // Five entries each have one expected text. The leading and trailing blanks and the "=" and ";"
  // signs are part of the match.
  const struct {
    const TWordEntry* Entry;
    const char* Text;
  } rows[] = {
      {&TxtInfoModeCaption, " Инфо"},
      {&TxtInfoForecast, "Mor  Инфо: Прогноз="},
      {&TxtInfoDiscard, "; Снос="},
      {&TxtInfoDiscardVariants, "; Варианты сноса="},
      {&TxtInfoExtreme, " Экстрим"},
  };
  // Every language index must yield the same text, so changing LangIndex never changes these
  // entries.
  for (const auto& row : rows)
    for (int lang = 0; lang < 3; ++lang) EXPECT_STREQ((*row.Entry)[lang], row.Text) << lang;
}

// Checks the blanks at the points where texts are joined to other values.
TEST(WordsAll, JoinedTextsKeepTheirBlanks) {
  // Texts followed directly by a contract name, a number or a file name end
  // in exactly one blank.
  const TWordEntry* endInOneBlank[] = {&TxtToPlay, &TxtIPlay, &TxtResultLabel, &TxtCannotFind};
  for (const TWordEntry* entry : endInOneBlank) {
    for (int lang = 0; lang < 3; ++lang) {
      // The text is copied to a string so back() and index access can be used.
      const std::string text = (*entry)[lang];
      SCOPED_TRACE(text);
      // At least two characters are needed before text[size - 2] is read, so a text of a single
      // blank stops here.
      ASSERT_GE(text.size(), 2u);
      EXPECT_EQ(text.back(), ' ');
      // The character before the final blank must not be a blank, so two trailing blanks fail.
      EXPECT_NE(text[text.size() - 2], ' ');
    }
  }
  // Follows a player name and a blank that the caller puts.
  for (int lang = 0; lang < 3; ++lang) {
    // The first byte must not be a blank, so the caller's blank is not doubled.
    EXPECT_NE(TxtHasInterruptedGame[lang][0], ' ');
  }
  EXPECT_EQ(std::string(TxtIPlay[kEn]) + "6 " + TxtSuitSpades[kEn], "I play 6 spades");
}

// The file name sits between the two texts, so the head must end with a double quote and the tail
// must begin with one.
TEST(WordsAll, FileMessageQuotesTheFileName) {
  for (int lang = 0; lang < 3; ++lang) {
    // head is the text placed before the file name, and tail is the text placed after it.
    const std::string head = TxtTheFile[lang];
    const std::string tail = TxtBadAttributes[lang];
    SCOPED_TRACE(head + "|" + tail);
    // ASSERT stops on an empty text before back() or front() would be called on it.
    ASSERT_FALSE(head.empty());
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(head.back(), '"');
    EXPECT_EQ(tail.front(), '"');
    // The tail must hold an LF CR break in every language, which splits the message into two
    // lines.
    EXPECT_NE(tail.find("\n\r"), std::string::npos);
  }
  // Worked join in English: the head, a file name and the tail give one quoted name followed by
  // the two-line message.
  EXPECT_EQ(std::string(TxtTheFile[kEn]) + "Morvastel.clb" + TxtBadAttributes[kEn],
            "The file \"Morvastel.clb\" has incorrect attributes!\n\r"
            "The work of the program will be incorrect!");
}

// Each group holds four entries whose English and German texts are identical while all four
// Russian texts differ.
TEST(WordsAll, AgreementFormsDifferOnlyInRussian) {
  const TWordEntry* groups[2][4] = {
      {&TxtUnavailable1, &TxtUnavailable2, &TxtUnavailable3, &TxtUnavailable4},
      {&TxtApkUnavailable1, &TxtApkUnavailable2, &TxtApkUnavailable3, &TxtApkUnavailable4},
  };
  for (const auto& group : groups) {
    // A new set is made for each group, so the two groups are checked separately.
    std::set<std::string> russian;
    for (const TWordEntry* entry : group) {
      // Each entry is compared against the group's first entry, itself included, so all four must
      // match it.
      EXPECT_STREQ((*entry)[kEn], (*group[0])[kEn]);
      EXPECT_STREQ((*entry)[kDe], (*group[0])[kDe]);
      // The set drops duplicates, so four distinct Russian texts leave size 4 and any repeat
      // leaves fewer.
      russian.insert((*entry)[kRu]);
    }
    EXPECT_EQ(russian.size(), 4u);
  }
}

// The fifty design names must be distinct within each language, but only among themselves. German
// Kreuz also names the clubs suit, and English Carpet also names background 5, and both pass.
TEST(WordsAll, CardDesignNamesAreDistinct) {
  // This lists TxtDeckName01 to TxtDeckName50 by hand, and only these fifty are compared for
  // repeats.
  const TWordEntry* names[] = {
      &TxtDeckName01, &TxtDeckName02, &TxtDeckName03, &TxtDeckName04, &TxtDeckName05,
      &TxtDeckName06, &TxtDeckName07, &TxtDeckName08, &TxtDeckName09, &TxtDeckName10,
      &TxtDeckName11, &TxtDeckName12, &TxtDeckName13, &TxtDeckName14, &TxtDeckName15,
      &TxtDeckName16, &TxtDeckName17, &TxtDeckName18, &TxtDeckName19, &TxtDeckName20,
      &TxtDeckName21, &TxtDeckName22, &TxtDeckName23, &TxtDeckName24, &TxtDeckName25,
      &TxtDeckName26, &TxtDeckName27, &TxtDeckName28, &TxtDeckName29, &TxtDeckName30,
      &TxtDeckName31, &TxtDeckName32, &TxtDeckName33, &TxtDeckName34, &TxtDeckName35,
      &TxtDeckName36, &TxtDeckName37, &TxtDeckName38, &TxtDeckName39, &TxtDeckName40,
      &TxtDeckName41, &TxtDeckName42, &TxtDeckName43, &TxtDeckName44, &TxtDeckName45,
      &TxtDeckName46, &TxtDeckName47, &TxtDeckName48, &TxtDeckName49, &TxtDeckName50,
  };
  // The set is rebuilt for each language, so a name may repeat across languages. Deck 03 reads
  // Modern in both English and German.
  for (int lang = 0; lang < 3; ++lang) {
    std::set<std::string> seen;
    for (const TWordEntry* entry : names) seen.insert((*entry)[lang]);
    // A repeated name within one language leaves the set smaller than 50, and the message names
    // that language index.
    EXPECT_EQ(seen.size(), 50u) << "language " << lang;
  }
}

}  // namespace
