// Every text the program shows, in English, Russian and German.
//
// Each entry is a named triple of UTF-8 texts: index 0 English, 1 Russian,
// 2 German. Code never spells a visible text inline; it names an entry and
// LangText (base/Words.h) picks element LangIndex at the moment of showing.
//
// Rules the callers rely on:
// - A line break inside a text is line feed followed by carriage return
//   ("\n\r"); message boxes and multi-line labels accept that pair.
// - Blanks at either end are part of a text where texts are joined:
//   TxtToPlay and TxtIPlay end in one blank and are followed directly by a
//   contract name; TxtResultLabel ends in a blank before a number;
//   TxtCannotFind ends in a blank before a file or library name;
//   TxtHasInterruptedGame has no leading blank (the caller puts the player's
//   name and one blank before it); TxtUnavailable1-4 and TxtApkUnavailable1-4
//   likewise follow a name and a blank put by the caller.
// - A file message is TxtTheFile + file name + TxtBadAttributes: the first
//   text ends with the opening quotation mark, the last begins with the
//   closing one and breaks the line before its second sentence.
// - A grave accent stands for the apostrophe in a few English texts
//   ("Cann`t", "Can`t", "You`re", "Gentleman`s"); it is part of the text.
// - TxtUnavailable1-4 and TxtApkUnavailable1-4 differ only in Russian, where
//   the caller picks the form agreeing with the name before it: 1 masculine,
//   2 feminine, 3 neuter, 4 plural.
// - Outside the table: the "Ok" captions of the forms and of the table's
//   button, alike in every language, are spelled where they are shown; the
//   names of the countries are the passport's own table (Countries.h), kept
//   and sent by their English names.
#pragma once

#include <array>

using TWordEntry = std::array<const char*, 3>;

// Product identity: ProductTitle in window captions and in every text sent
// to the web servers (always the English element there); ProductTitleCaps on
// the title screen; release date and author credit on the title screen and
// in the about box.
inline constexpr TWordEntry ProductTitle = {"Morvastel", "Морвастель", "Morvastel"};
// Each element is the upper-case form of the same element of ProductTitle, so the two entries
// change together.
inline constexpr TWordEntry ProductTitleCaps = {"MORVASTEL", "МОРВАСТЕЛЬ", "MORVASTEL"};
// Each element is spelled out in full, with the Russian month in the genitive as in CalMonthName.
// Nothing builds it from the calendar tables, so all three elements are edited by hand.
inline constexpr TWordEntry TxtReleaseDate = {"14 February, 2018", "14 Февраля, 2018", "14 Februar, 2018"};
// Translated per language, unlike ProductTitle, whose English and German elements are alike.
inline constexpr TWordEntry TxtAuthor = {"Morvastel team", "Команда Морвастель", "Morvastel-Team"};
// Follows ProductTitle in the main window's caption while info mode is on.
inline constexpr TWordEntry TxtInfoModeCaption = {" Инфо", " Инфо", " Инфо"};
// What info mode adds to the caption, in Russian in every language like the
// mode's own word. After a computer seat's searched card the caption reads
// TxtInfoForecast and the declarer's forecast tricks; when the seat is not
// the declarer, TxtInfoDiscard and the two discards guessed (joined by "+"),
// then TxtInfoDiscardVariants, the count of discards tried, and ".".
// TxtInfoExtreme is appended when a computer seat that bid on honours alone
// becomes the declarer.
inline constexpr TWordEntry TxtInfoForecast = {"Mor  Инфо: Прогноз=", "Mor  Инфо: Прогноз=",
                                               "Mor  Инфо: Прогноз="};
// The leading "; " lets it follow the forecast number with no blank from the caller. The final "="
// lets the guessed discards follow directly. For example, a forecast of 6 gives "Прогноз=6;
// Снос=". All three elements are alike, so LangIndex does not change the caption.
inline constexpr TWordEntry TxtInfoDiscard = {"; Снос=", "; Снос=", "; Снос="};
// Also starts with "; " and ends in "=", so the count follows directly and the caller's "." closes
// the caption. For example, 12 discards tried end it with "; Варианты сноса=12.".
inline constexpr TWordEntry TxtInfoDiscardVariants = {"; Варианты сноса=", "; Варианты сноса=",
                                                      "; Варианты сноса="};
// The leading blank keeps it apart from whatever the caption already holds. It carries no final
// punctuation.
inline constexpr TWordEntry TxtInfoExtreme = {" Экстрим", " Экстрим", " Экстрим"};

// Heading of the menu's player list, laid out as fixed columns of exactly 39
// characters. Element k of the pair (k = 1 score column, k = 2 rating column,
// chosen by ClubListMode) is index k - 1 here.
inline constexpr std::array<TWordEntry, 2> TxtClubHeader = {{
    {" The members of club    Games    Score ", "     Члены клуба         Коны    Счёт  ", "  Clubs Mitglieder     Spielen Endstand"},
    {" The members of club    Games   Rating ", "     Члены клуба         Коны  Рейтинг ", "  Klubs Mitglieder     Spielen Wertung "},
}};

// Game terms and table: deal flow, bidding dialog, table buttons, speech
// bubbles, seat panels.
inline constexpr TWordEntry TxtExitToMenu = {"Exit to menu", "Выход в меню", "Zurück ins Menü"};
// The name of each computer seat of a local game, alike in every language.
inline constexpr TWordEntry TxtComputerSeatName = {"PC", "PC", "PC"};
// Ends in an ellipsis, like the other waiting texts, so callers add nothing after it.
inline constexpr TWordEntry TxtWaitingForServer = {"Expectation of the server...", "Ожидание сервера...", "Warten auf Server..."};
inline constexpr TWordEntry TxtNextGame = {"Next game", "Следующий кон", "Nächstes Spiel"};
// A bare word with no trailing blank or colon, so a caller that puts a number after it adds its
// own separator.
inline constexpr TWordEntry TxtDealLabel = {"Game", "Кон", "Spiel"};
inline constexpr TWordEntry TxtToBegin = {"To Begin", "Начало Кона", "Spiel starten"};
inline constexpr TWordEntry TxtPass = {"Pass", "Пас", "Passe"};
inline constexpr TWordEntry TxtOpenTalon = {"To open cards", "Открыть прикуп", "Offene Talon"};
inline constexpr TWordEntry TxtDiscardCards = {"To communicate cards", "Снести карты", "Reisse Karten"};
inline constexpr TWordEntry TxtPlayRaspasy = {"To play Raspasi", "Играть Распасы", "Spielen Raspasy"};
// The trailing blank is the only separator: "To play " followed by a name X reads "To play X", so
// the name must not start with a blank.
inline constexpr TWordEntry TxtToPlay = {"To play ", "Играть ", "Spielen "};
// The Russian "Играю " and German "Ich spiele " keep the same single trailing blank, so one
// joining step serves all three languages.
inline constexpr TWordEntry TxtIPlay = {"I play ", "Играю ", "Ich spiele "};
inline constexpr TWordEntry TxtMisere = {"Misere", "Мизер", "Nullspiel"};
// The Russian elements of the four suit entries are genitive plurals, and the English ones are
// lower-case, unlike the German nouns.
inline constexpr TWordEntry TxtSuitHearts = {"hearts", "червей", "Herz"};
inline constexpr TWordEntry TxtSuitDiamonds = {"diamonds", "бубен", "Karo"};
inline constexpr TWordEntry TxtSuitClubs = {"clubs", "треф", "Kreuz"};
inline constexpr TWordEntry TxtSuitSpades = {"spades", "пик", "Pik"};
// Its German element equals TxtWhister's, so these two entries differ only in English and Russian.
inline constexpr TWordEntry TxtWhist = {"Whist", "Вист", "Whist"};
// Two capital letters in each language.
inline constexpr TWordEntry TxtNoTrump = {"WT", "БК", "OT"};
inline constexpr TWordEntry TxtTotalOfGame = {"Total of game", "Итог кона", "Ergebnis des Spiel"};
inline constexpr TWordEntry TxtBidding = {"Trade", "Торговля", "Auktion"};
inline constexpr TWordEntry TxtWithoutThree = {"Without 3", "Без трёх", "Ohne Drei"};
// Starts lower-case in every language; TxtConvInBright and TxtConvInDark are the capitalised,
// separate counterparts.
inline constexpr TWordEntry TxtInBright = {"in bright", "в светлую", "im Licht"};
inline constexpr TWordEntry TxtInDark = {"in dark", "в тёмную", "im Dunkeln"};
inline constexpr TWordEntry TxtFirstHand = {"First Hand", "Первая Рука", "Erster Hand"};
inline constexpr TWordEntry TxtDeclarer = {"Main player", "Главный игрок", "Hauptspieler"};
inline constexpr TWordEntry TxtWhister = {"Whister", "Вистующий", "Whist"};
// Starts with a blank and ends with a full stop, so a number goes directly before it: 30 gives "30
// sec.", "30 сек." or "30 Sek.".
inline constexpr TWordEntry TxtSecondsSuffix = {" sec.", " сек.", " Sek."};

// Files and sounds: error boxes about the program's own files.
inline constexpr TWordEntry TxtTheFile = {"The file \"", "Файл \"", "Die Datei \""};
// For a file named a.dat, the English box reads The file "a.dat" has incorrect attributes!, breaks
// the line, then The work of the program will be incorrect!
inline constexpr TWordEntry TxtBadAttributes = {"\" has incorrect attributes!\n\rThe work of the program will be incorrect!", "\" имеет неверные атрибуты!\n\rПрограмма будет работать некорректно!", "\" hat ungültige Attribute!\n\rDas Programm wird nicht korrekt arbeiten!"};
// Has no trailing blank or colon, so a caller adding a name puts in its own separator.
inline constexpr TWordEntry TxtIncorrectFile = {"The incorrect file", "Неверный файл", "Ungültige Datei"};
// Means the same as TxtCannotFind but has no trailing blank, so the two cannot be swapped where a
// name is appended directly.
inline constexpr TWordEntry TxtCannotFindFile = {"Cann`t find the file", "Не могу найти файл", "Kann nicht finden Datei"};
// A whole sentence ending in "!" in every language, needing nothing added, like the disk, music
// and statistics messages below it.
inline constexpr TWordEntry TxtCannotSaveOptions = {"Cann`t save options!", "Не могу сохранить опции!", "Optionen kann nicht gespeichert werden!"};
inline constexpr TWordEntry TxtDiskWriteError = {"Error of disk writing!!", "Ошибка записи на диск!", "Fehler beim Schreiben auf die Festplatte!"};
inline constexpr TWordEntry TxtCannotCreateMusicFile = {"Cann`t create music file!", "Не могу создать музыкальный файл!", "Eine Musikdatei kann nicht erstellt werden!"};
inline constexpr TWordEntry TxtStatFileInvalid = {"Statistics file is invalid!", "Файл статистики неверен!", "Statische Datei ist ungültig!"};

// Main window commands, menu screen and table extras: questions, notices,
// corner-icon hints.
inline constexpr TWordEntry TxtLeaveToMainMenuQuestion = {"You want to leave in the main menu?", "Вы хотите выйти в главное меню?", "Willst du ins Hauptmenü gehen?"};
// A statement, not a question. AskYesNo shows only one text, so a caller that wants it beside a
// question joins the two itself.
inline constexpr TWordEntry TxtDataWillBeLost = {"All datas for want of it will be lost!", "Все данные при этом будут утеряны!", "Alle Daten werden gelöscht!"};
// Worded for a Yes/No answer. Through AskYesNo with no question hook installed, the answer is No.
inline constexpr TWordEntry TxtLeaveGameQuestion = {"You want to leave from game?", "Вы хотите выйти из игры?", "Das Spiel beenden?"};
// After its "\n\r" break it ends in "New name: " with a blank, so the new name is appended
// directly and lands on the second line.
inline constexpr TWordEntry TxtNameChanged = {"Your name and/or the password were successfully changed!\n\rNew name: ", "Ваше имя и/или пароль были успешно изменены!\n\rНовое имя: ", "Ihren Namen und/oder Ihr Passwort wurde erfolgreich geändert!\n\rObschee Name: "};
// A long one-line text with no "\n\r", so wrapping is left to the control that shows it.
inline constexpr TWordEntry TxtServerSetsConventions = {"If You`re going to be a Server, specify a Convention, if Client-ignore them.", "Если Вы собираетесь быть Сервером, укажите Конвенции, если Клиентом - проигнорируйте их.", "Wenn Sie ein Server sein wollen, wählen Sie die Konvention, wenn der Kunde - zu ignorieren."};
inline constexpr TWordEntry TxtMoreGames = {"More games", "Другие игры", "Weitere Spiele"};
inline constexpr TWordEntry TxtSupportUs = {"Support us", "Поддержите нас", "Unterstützen Sie uns"};
inline constexpr TWordEntry TxtOnGooglePlay = {"in the mobile app store", "в магазине мобильных приложений", "im Store für Mobil-Apps"};
inline constexpr TWordEntry TxtDownload = {"Download", "Скачать", "Herunterladen"};
// The English and German elements of TxtApkUnavailable1-4 are identical. For example, a feminine
// name before form 2 reads "... временно недоступна для скачивания!" in Russian.
inline constexpr TWordEntry TxtApkUnavailable1 = {"is temporarily unavailable for download!", "временно недоступен для скачивания!", "ist vorübergehend nicht zum Herunterladen verfügbar!"};
inline constexpr TWordEntry TxtApkUnavailable2 = {"is temporarily unavailable for download!", "временно недоступна для скачивания!", "ist vorübergehend nicht zum Herunterladen verfügbar!"};
inline constexpr TWordEntry TxtApkUnavailable3 = {"is temporarily unavailable for download!", "временно недоступно для скачивания!", "ist vorübergehend nicht zum Herunterladen verfügbar!"};
inline constexpr TWordEntry TxtApkUnavailable4 = {"is temporarily unavailable for download!", "временно недоступны для скачивания!", "ist vorübergehend nicht zum Herunterladen verfügbar!"};
// Form k here agrees in gender with form k of TxtApkUnavailable, so one gender choice serves both
// families.
inline constexpr TWordEntry TxtUnavailable1 = {"is temporarily unavailable!", "временно недоступен!", "ist vorübergehend nicht verfügbar!"};
inline constexpr TWordEntry TxtUnavailable2 = {"is temporarily unavailable!", "временно недоступна!", "ist vorübergehend nicht verfügbar!"};
inline constexpr TWordEntry TxtUnavailable3 = {"is temporarily unavailable!", "временно недоступно!", "ist vorübergehend nicht verfügbar!"};
inline constexpr TWordEntry TxtUnavailable4 = {"is temporarily unavailable!", "временно недоступны!", "ist vorübergehend nicht verfügbar!"};
// Has the same text as TxtPleaseWait in every language, but it is a separate entry, so editing one
// leaves the other unchanged.
inline constexpr TWordEntry TxtPleaseWaitBanner = {"Please, wait...", "Пожалуйста, подождите...", "Bitte warten..."};
// A whole sentence with the tournament's name built in. Unlike TxtUnavailable1-4 it takes no name
// from the caller, and editing TxtRedozIvuVod does not change it.
inline constexpr TWordEntry TxtWorldTopTenUnavailable = {"Redoz Ivu Vod Tournament is temporarily unavailable!", "Турнир Redoz Ivu Vod временно недоступен!", "Turnier Redoz Ivu Vod ist vorübergehend nicht verfügbar!"};
inline constexpr TWordEntry TxtChatUnavailable = {"Chat is temporarily unavailable!", "Чат временно недоступен!", "Chat ist vorübergehend nicht verfügbar!"};
// The trailing blank is the only separator, and there is no closing punctuation: "Can`t find "
// followed by x gives "Can`t find x".
inline constexpr TWordEntry TxtCannotFind = {"Can`t find ", "Не могу найти ", "Kann nicht finden "};
// Its English and Russian elements match TxtStatisticsTitle, but the German one differs, so the
// two are not interchangeable.
inline constexpr TWordEntry TxtStatistics = {"Statistics", "Статистика", "Statistiken"};
// The world top ten's corner icon, alike in every language.
inline constexpr TWordEntry TxtWorldTop10Hint = {"World Top 10", "World Top 10", "World Top 10"};
inline constexpr TWordEntry TxtZorNewsHint = {"Zor News!", "Новости Zor!", "Zor Nachrichten!"};
inline constexpr TWordEntry TxtZorChatHint = {"Zor Chat!", "Чат Zor!", "Zor Chat!"};
// The "\n\r" breaks after the apology. Every element speaks of the English translation, whatever
// language is shown.
inline constexpr TWordEntry TxtHelpNotTranslated = {"Excuse!\n\rThe file of the help is not translated to the English language.", "Извините!\n\rФайл справки не переведён на английский язык.", "Entschuldigung!\n\rDie Hilfedatei ist nicht ins Englische übersetzt."};
// The same English word sits in all three elements, so LangIndex does not change it.
inline constexpr TWordEntry TxtAttention = {"Attention", "Attention", "Attention"};

// Login dialog and network waiting.
inline constexpr TWordEntry TxtIncorrectName = {"Incorrect name!", "Неверное имя!", "Ungültiger Name!"};
inline constexpr TWordEntry TxtPasswordsDoNotCoincide = {"The passwords do not coincide!", "Пароли не совпадают!", "Die Passwörter stimmen nicht überein!"};
inline constexpr TWordEntry TxtIncorrectPassword = {"The incorrect password!", "Неверный пароль!", "Falsches Passwort!"};
inline constexpr TWordEntry TxtWelcome = {"Welcome!", "Добро пожаловать!", "Willkommen!"};
// A label ending in ":" in every language, as do the password and check labels after it.
inline constexpr TWordEntry TxtEnterName = {"Enter your name:", "Введите имя:", "Ihr Name:"};
inline constexpr TWordEntry TxtEnterPassword = {"Enter your password:", "Введите пароль:", "Ihr Passwort:"};
inline constexpr TWordEntry TxtOnceAgainCheck = {"Once again, for a check:", "Ещё раз, для проверки:", "Noch einmal, zur Kontrolle:"};
// Plain ASCII, alike in every element, so Utf8ToAnsi gives it back byte for byte, since bytes
// below 0x80 map to themselves.
inline constexpr TWordEntry TxtDefaultName = {"Mr.X", "Mr.X", "Mr.X"};
inline constexpr TWordEntry TxtCancel = {"Cancel", "Отмена", "Abbrechen"};
// The wait dialog's cancel button, alike in every language.
inline constexpr TWordEntry TxtWaitCancel = {"Cancel", "Cancel", "Cancel"};
inline constexpr TWordEntry TxtIncorrectIPAddress = {"Incorrect IP-address!", "Неверный IP-адрес!", "Ungültige IP-Adresse!"};
inline constexpr TWordEntry TxtIncorrectPort = {"Incorrect Port!", "Неверный порт!", "Ungültiger Port!"};
inline constexpr TWordEntry TxtPortInUse = {"The port is in use!", "Порт занят!", "Der Port ist belegt!"};
// Beside a field that refused a character code page 1251 lacks.
inline constexpr TWordEntry TxtNotInCodePage = {"Character not allowed", "Недопустимый символ", "Zeichen nicht erlaubt"};
inline constexpr TWordEntry TxtPleaseWait = {"Please, wait...", "Пожалуйста, подождите...", "Bitte warten..."};
inline constexpr TWordEntry TxtWaitingForPlayers = {"Expectation of connection of other players...", "Ожидание подключения других игроков...", "Andere Spieler warten..."};
inline constexpr TWordEntry TxtWaitingForGame = {"Expectation of game...", "Ожидание игры...", "Die Zeit des Wartens..."};
// Ordinals go second, third, fourth in the three entries here, so a caller picks by the number of
// players joined so far.
inline constexpr TWordEntry TxtSecondPlayerJoined = {"The second player was connected...", "Подключился второй игрок...", "Trat zweiten Spieler..."};
inline constexpr TWordEntry TxtThirdPlayerJoined = {"The third player was connected...", "Подключился третий игрок...", "Trat dritten Spieler..."};
inline constexpr TWordEntry TxtFourthPlayerJoined = {"The fourth player was connected...", "Подключился четвёртый игрок...", "Der vierte Spieler ist verbunden..."};
// Has no final punctuation, unlike the waiting texts around it.
inline constexpr TWordEntry TxtNoGamesAvailable = {"There are no accessible games", "Нет доступных игр", "Es gibt keine zugängliche Spiele"};
// Labels end in ":" here and in the port and game-count entries that follow.
inline constexpr TWordEntry TxtEnterIPServer = {"IP-address of the server:", "IP-адрес сервера:", "IP-Adresse des Servers:"};
inline constexpr TWordEntry TxtEnterPortServer = {"Port of the server:", "Порт сервера:", "Port des Servers:"};
inline constexpr TWordEntry TxtNumberOfDeals = {"Number of games:", "Количество конов:", "Anzahl der Spiele:"};
// The slash with a blank on each side appears in all three elements.
inline constexpr TWordEntry TxtServerClient = {"Server / Client", "Сервер / Клиент", "Server / Client"};
// Each element starts with the role word and a colon, matching the two roles of TxtServerClient.
inline constexpr TWordEntry TxtServerCreatesGame = {"Server: create a game", "Сервер: создать игру", "Server: Spiel erstellen"};
inline constexpr TWordEntry TxtClientJoinsGame = {"Client: join a game", "Клиент: войти в игру", "Client: Spiel beitreten"};
inline constexpr TWordEntry TxtGetMyAddresses = {"My IP-addresses", "Мои IP-адреса", "Meine IP-Adressen"};

// Options dialog, main menu screen and the main window's pop-up menu.
inline constexpr TWordEntry TxtNewPlayer = {"New Player", "Новый Игрок", "Neuer Spieler"};
inline constexpr TWordEntry TxtOptions = {"Options", "Опции", "Optionen"};
// The Russian and German elements name champions or masters rather than a count of ten.
inline constexpr TWordEntry TxtTopTen = {"Top Ten", "Чемпионы", "Die Meister"};
// The German element is the English word.
inline constexpr TWordEntry TxtExit = {"Exit", "Выход", "Exit"};
inline constexpr TWordEntry TxtHistory = {"History", "История", "Geschichte"};
inline constexpr TWordEntry TxtMode = {"Mode", "Режим", "Modus"};
// Shares its Russian wording with TxtInfoGeneralScore, but that entry ends in ":" and this one
// does not.
inline constexpr TWordEntry TxtGeneralScore = {"General score", "Общий счёт", "Endstand, Insgesamt"};
inline constexpr TWordEntry TxtChangeName = {"To change a name", "Изменить имя", "Ändern des Namens der"};
inline constexpr TWordEntry TxtHelp = {"Help", "Помощь", "Hilfe"};
// The help window's buttons.
inline constexpr TWordEntry TxtHelpBack = {"Back", "Назад", "Zurück"};
inline constexpr TWordEntry TxtHelpForward = {"Forward", "Вперёд", "Vorwärts"};
inline constexpr TWordEntry TxtHelpContents = {"Contents", "Содержание", "Inhalt"};
inline constexpr TWordEntry TxtComment = {"Comment", "Комментарий", "Kommentar"};
inline constexpr TWordEntry TxtAbout = {"About", "О Программе", "Über das Programm"};
inline constexpr TWordEntry TxtGeneral = {"General", "Общие", "Allgemeine"};
// The language list: element k is the name of language k in that language;
// the list shows all three, alike in every language.
inline constexpr TWordEntry TxtLanguageNames = {"English", "Русский", "Deutsch"};
inline constexpr TWordEntry TxtMultimedia = {"Multimedia", "Мультимедиа", "Multimedia"};
inline constexpr TWordEntry TxtSound = {"Sound", "Звук", "Sound"};
inline constexpr TWordEntry TxtMusic = {"Music", "Музыка", "Musik"};
inline constexpr TWordEntry TxtCards = {"Cards", "Карты", "Karten"};
inline constexpr TWordEntry TxtDecks = {"Decks", "Рубашки", "Decks"};
inline constexpr TWordEntry TxtFonts = {"Fonts", "Шрифты", "Fonts"};
inline constexpr TWordEntry TxtModification = {"Modification", "Изменение", "Änderung"};
inline constexpr TWordEntry TxtChangeDecks = {"To change decks", "Менять рубашки", "Änderung Decks"};
inline constexpr TWordEntry TxtAlwaysOne = {"Always one", "Всегда одна", "Immer eine"};
inline constexpr TWordEntry TxtRandom = {"Random", "Случайно", "Zufällige"};
inline constexpr TWordEntry TxtGifAnimation = {"Gif-animation", "Gif-анимация", "Gif-Animation"};
// The quotation marks inside are escaped in every element, so they are part of the text.
inline constexpr TWordEntry TxtFlyCards = {"\"Fly\" cards", "\"Летающие\" карты", "\"Fliegende\" Karten"};
// The English element names the cursor by its colour, while Russian and German call it the
// program's own.
inline constexpr TWordEntry TxtOwnMouseCursor = {"Red mouse cursor", "Собственный курсор мыши", "Eigene Mauszeiger"};
inline constexpr TWordEntry TxtMinor = {"Minor", "Прочее", "Sonstiges"};
inline constexpr TWordEntry TxtLargeFont = {"Large font", "Крупный шрифт", "Große Schrift"};
inline constexpr TWordEntry TxtSmallFont = {"Small font", "Мелкий шрифт", "Kleine Schrift"};
inline constexpr TWordEntry TxtSpecialFont = {"Special font", "Особый шрифт", "Sonderschrift"};
// Ends in ", %" in every language; the number itself is not part of the text.
inline constexpr TWordEntry TxtScalePercent = {"Scale, %", "Масштаб, %", "Skala, %"};
inline constexpr TWordEntry TxtDefault = {"Default", "По умолчанию", "Standard"};
// Starts lower-case and carries no punctuation.
inline constexpr TWordEntry TxtFontNotInstalled = {"not installed", "не установлен", "nicht installiert"};
// Every element breaks the line after its first word of warning with "\n\r".
inline constexpr TWordEntry TxtFontWarning = {"Attention!\n\rThese installations should be changed only in case of incorrect map of fonts!", "Внимание!\n\rЭти установки следует изменять только в случае некорректного отображения шрифтов!", "Aufmerksamkeit!\n\rDas Installation sollte nur im Falle einer falschen Schriftart Anzeige geändert werden!"};
// The five window sizes follow in order: small, average 1, average 2, large, full screen.
inline constexpr TWordEntry TxtSmallWindow = {"Small window", "Маленькое окно", "Ein kleines Fenster"};
inline constexpr TWordEntry TxtAverageWindow1 = {"Average window 1", "Среднее окно 1", "Das mittlere Fenster 1"};
inline constexpr TWordEntry TxtAverageWindow2 = {"Average window 2", "Среднее окно 2", "Das mittlere Fenster 2"};
inline constexpr TWordEntry TxtLargeWindow = {"Large window", "Большое окно", "Ein großes Fenster"};
inline constexpr TWordEntry TxtFullScreen = {"Full screen", "На весь экран", "Vollbild"};
inline constexpr TWordEntry TxtSpeed = {"Speed", "Скорость", "Speed"};
inline constexpr TWordEntry TxtChoiceOfSpeed = {"Choice of speed", "Выбор скорости", "Wahl der Geschwindigkeit"};
// Ends in ":" in every language.
inline constexpr TWordEntry TxtSelectFlightSpeed = {"Select a flight speed of cards:", "Выберите скорость полёта карт:", "Fluggeschwindigkeit der Karten:"};

// Card designs: names 01-40 are the face sets 0-39, names 41-50 the back sets
// 3-12; back sets 0, 1 and 2 are called by names 01, 02 and 24.
inline constexpr TWordEntry TxtDeckName01 = {"Classical-1", "Классические-1", "Klassisch-1"};
// Face set f takes name f+1, and back set b from 3 up takes name b+38. For example, face set 1 is
// TxtDeckName02, and back set 5 is TxtDeckName43.
inline constexpr TWordEntry TxtDeckName02 = {"Medieval-1", "Средневековые-1", "Mittelalterliche-1"};
inline constexpr TWordEntry TxtDeckName03 = {"Modern", "Современные", "Modern"};
inline constexpr TWordEntry TxtDeckName04 = {"Ancient Egypt", "Древний Египет", "Alten Ägypten"};
inline constexpr TWordEntry TxtDeckName05 = {"Baronesse", "Баронесса", "Die Baronin"};
inline constexpr TWordEntry TxtDeckName06 = {"Celtic", "Кельты", "Die Kelten"};
inline constexpr TWordEntry TxtDeckName07 = {"Corona", "Корона", "Krone"};
inline constexpr TWordEntry TxtDeckName08 = {"Crown", "Царские", "König"};
inline constexpr TWordEntry TxtDeckName09 = {"English Pattern", "Английские", "Englisch Pattern"};
inline constexpr TWordEntry TxtDeckName10 = {"Frankfurt", "Франкфурт", "Frankfurt"};
inline constexpr TWordEntry TxtDeckName11 = {"Historical costumes", "Исторические костюмы", "Historische Kostüme"};
inline constexpr TWordEntry TxtDeckName12 = {"Native Americans", "Индейцы", "Indianer"};
inline constexpr TWordEntry TxtDeckName13 = {"Old Garden Roses", "Розы старого сада", "Alte Garten-Rosen"};
inline constexpr TWordEntry TxtDeckName14 = {"Parrots", "Попугаи", "Papageien"};
inline constexpr TWordEntry TxtDeckName15 = {"Royal", "Королевские", "Royal"};
inline constexpr TWordEntry TxtDeckName16 = {"Shakespeare", "Шекспир", "Shakespeare"};
inline constexpr TWordEntry TxtDeckName17 = {"Big Ben", "Биг Бен", "Big Ben"};
inline constexpr TWordEntry TxtDeckName18 = {"Four Reigns of English History", "Четыре этапа английской истории", "Vier Phasen der englischen Geschichte"};
inline constexpr TWordEntry TxtDeckName19 = {"Large Print London", "Лондон", "London"};
// Pairs with TxtDeckName01 by its number suffix, just as TxtDeckName24 pairs with TxtDeckName02.
inline constexpr TWordEntry TxtDeckName20 = {"Classical-2", "Классические-2", "Klassisch-2"};
inline constexpr TWordEntry TxtDeckName21 = {"Hearts", "Сердечки", "Herzen"};
inline constexpr TWordEntry TxtDeckName22 = {"Seasons", "Времена года", "Jahreszeiten"};
inline constexpr TWordEntry TxtDeckName23 = {"Rhine Style", "Рейнский стиль", "Rhein-Stil"};
// Also names back set 2, besides face set 23, so renaming it renames both in the options.
inline constexpr TWordEntry TxtDeckName24 = {"Medieval-2", "Средневековые-2", "Mittelalterliche-2"};
inline constexpr TWordEntry TxtDeckName25 = {"Doods", "Дудс", "Doods"};
inline constexpr TWordEntry TxtDeckName26 = {"Playboy", "Playboy", "Playboy"};
inline constexpr TWordEntry TxtDeckName27 = {"Epic", "Эпические", "Epos"};
inline constexpr TWordEntry TxtDeckName28 = {"USSR", "СССР", "UdSSR"};
inline constexpr TWordEntry TxtDeckName29 = {"Plastic", "Пластиковые", "Plastic"};
// Three face sets whose English and German elements share one prefix before " - ".
inline constexpr TWordEntry TxtDeckName30 = {"Skat - German suits", "Скатные - Немецкие масти", "Skat - Deutsches Blatt"};
inline constexpr TWordEntry TxtDeckName31 = {"Skat - Tournament suits", "Скатные - Турнирные масти", "Skat - Turnierblatt"};
inline constexpr TWordEntry TxtDeckName32 = {"Skat - French suits", "Скатные - Французские масти", "Skat - Franzöesisches Blatt"};
inline constexpr TWordEntry TxtDeckName33 = {"White palekh", "Белый палех", "Weiße Palech"};
inline constexpr TWordEntry TxtDeckName34 = {"Diana", "Диана", "Diana"};
inline constexpr TWordEntry TxtDeckName35 = {"Princely", "Княжеские", "Prinz"};
inline constexpr TWordEntry TxtDeckName36 = {"For solitaires", "Пасьянсные", "Für Solitaires"};
inline constexpr TWordEntry TxtDeckName37 = {"Satin", "Атласные", "Satin"};
inline constexpr TWordEntry TxtDeckName38 = {"Slavic", "Славянские", "Slawische"};
inline constexpr TWordEntry TxtDeckName39 = {"Maya", "Майя", "Maya"};
// The last face-set name, for face set 39.
inline constexpr TWordEntry TxtDeckName40 = {"Bast", "Лубочные", "Bast"};
// The first name used only by a back set: back set 3, since 41 - 38 = 3.
inline constexpr TWordEntry TxtDeckName41 = {"Carpet", "Ковёр", "Teppich"};
inline constexpr TWordEntry TxtDeckName42 = {"Cross", "Крест", "Kreuz"};
inline constexpr TWordEntry TxtDeckName43 = {"Chess", "Шахматные", "Schach"};
inline constexpr TWordEntry TxtDeckName44 = {"Diamond", "Алмазные", "Diamant"};
inline constexpr TWordEntry TxtDeckName45 = {"Knightly", "Рыцарские", "Tjost"};
inline constexpr TWordEntry TxtDeckName46 = {"Animals", "Животные", "Tiere"};
inline constexpr TWordEntry TxtDeckName47 = {"Flowers", "Цветы", "Blumen"};
inline constexpr TWordEntry TxtDeckName48 = {"Places", "Достопримечательности", "Punkte des Interesses"};
inline constexpr TWordEntry TxtDeckName49 = {"Other", "Разные", "Verschiedene"};
// The last name, for back set 12, since 50 - 38 = 12.
inline constexpr TWordEntry TxtDeckName50 = {"Russian", "Русские", "Russen"};

// Options dialog, background tab.
inline constexpr TWordEntry TxtBgShort = {"BG", "Фон", "HG"};
// Short and long forms of one word, with the same Russian element in both.
inline constexpr TWordEntry TxtBackground = {"Background", "Фон", "Hintergrund"};

// Table backgrounds 1-10.
inline constexpr TWordEntry TxtBackgroundName01 = {"Sun", "Солнце", "Sun"};
// The number in each background entry's name is the background's number, so name k belongs to
// background k.
inline constexpr TWordEntry TxtBackgroundName02 = {"Felt", "Чувственный", "Sinnlich"};
inline constexpr TWordEntry TxtBackgroundName03 = {"Gradient", "Градиент", "Farbverlauf"};
inline constexpr TWordEntry TxtBackgroundName04 = {"Cloth", "Ткань", "Tuch"};
inline constexpr TWordEntry TxtBackgroundName05 = {"Carpet", "Ковер", "Teppich"};
inline constexpr TWordEntry TxtBackgroundName06 = {"Tree", "Дерево", "Baum"};
inline constexpr TWordEntry TxtBackgroundName07 = {"Casino", "Казино", "Casino"};
inline constexpr TWordEntry TxtBackgroundName08 = {"Pattern", "Узор", "Muster"};
inline constexpr TWordEntry TxtBackgroundName09 = {"Silk", "Шёлк", "Seide"};
// The tenth and last background name.
inline constexpr TWordEntry TxtBackgroundName10 = {"Ornament", "Орнамент", "Verzierung"};

// Table colours, in the order of the colour list.
inline constexpr TWordEntry TxtGreen = {"Green", "Зеленый", "Grün"};
// The seven colour entries run from TxtGreen to TxtViolet. A new colour goes in at its place in
// the list, not at the end of the file.
inline constexpr TWordEntry TxtRed = {"Red", "Красный", "Rot"};
inline constexpr TWordEntry TxtOrange = {"Orang", "Оранжевый", "Orange"};
inline constexpr TWordEntry TxtYellow = {"Yellow", "Желтый", "Gelb"};
inline constexpr TWordEntry TxtLightBlue = {"Light-Blue", "Голубой", "Hellblau"};
inline constexpr TWordEntry TxtDarkBlue = {"Dark Blue", "Синий", "Dunkelblau"};
inline constexpr TWordEntry TxtViolet = {"Violet", "Фиолетовый", "Lila"};

// Options dialog, general and game tabs; pop-up menu items.
inline constexpr TWordEntry TxtMultiplayer = {"Multiplayer", "Сетевая игра", "Multiplayer"};
// Shares its English element with TxtDealLabel but is a separate entry.
inline constexpr TWordEntry TxtGameTab = {"Game", "Игра", "Spielen"};
// Ends in ":" in every language.
inline constexpr TWordEntry TxtWhoHelpsMisereTen = {"Who helps to play Misere and Ten:", "Кто помогает играть Мизер и Десятерную:", "Wer hilft Misere und Ten zu spielen:"};
inline constexpr TWordEntry TxtMan = {"Man", "Человек", "Man"};
inline constexpr TWordEntry TxtComputer = {"Computer", "Компьютер", "Computer"};
inline constexpr TWordEntry TxtEveryManForHimself = {"Every man for himself", "Каждый за себя", "Jeder für sich"};
// Shares its English and Russian elements with TxtStatistics.
inline constexpr TWordEntry TxtStatisticsTitle = {"Statistics", "Статистика", "Statistik"};
inline constexpr TWordEntry TxtConvention = {"Convention", "Конвенции", "Konvention"};
inline constexpr TWordEntry TxtRadio = {"Radio", "Радио", "Radio"};
inline constexpr TWordEntry TxtPassport = {"Passport", "Паспорт", "Kennkarte"};
inline constexpr TWordEntry TxtChat = {"Chat", "Чат", "Chat"};

// Conventions dialog.
inline constexpr TWordEntry TxtRaspasy = {"Raspasi", "Распасы", "Raspasy"};
inline constexpr TWordEntry TxtConvOther = {"Other", "Прочие", "Sonstige"};
inline constexpr TWordEntry TxtJumpsInBidding = {"Jumps in trade", "Прыжки в торговле", "Sprünge in der Auktion"};
// Imperatives; TxtAllowed and TxtNotAllowed further down are the separate participle forms.
inline constexpr TWordEntry TxtAllow = {"Allow", "Разрешить", "Erlauben"};
inline constexpr TWordEntry TxtBan = {"Ban", "Запретить", "Verbieten"};
// The inner quotation marks are escaped in every element and are part of the text.
inline constexpr TWordEntry TxtApplicationMy = {"Application \"My\"", "Заявка \"Моя\"", "Ansage \"Meins\""};
inline constexpr TWordEntry TxtOpenTalonNormalMisere = {"Open buy-in a normal game and Mizere", "Открывать прикуп в игре и на мизере", "Talon offen im normalen Spiel und Nullspiel"};
inline constexpr TWordEntry TxtYes = {"Yes", "Да", "Ja"};
inline constexpr TWordEntry TxtNo = {"No", "Нет", "Nein"};
// The quoted words are escaped in every element, as in TxtApplicationMy.
inline constexpr TWordEntry TxtDarkAtOneWhister = {"Game \"in the dark\" at one Vist", "Игра \"в тёмную\" при одном висте", "Spiel \"im Dunkeln\" bei einem Whist"};
inline constexpr TWordEntry TxtFirstMoveDeclarer = {"First move the Main player", "Первый ход главного игрока", "Erster Zug des Hauptspielers"};
// Capitalised counterparts of TxtInBright and TxtInDark, which start lower-case.
inline constexpr TWordEntry TxtConvInBright = {"In bright", "В светлую", "Im Licht"};
inline constexpr TWordEntry TxtConvInDark = {"In dark", "В тёмную", "Im Dunkeln"};
inline constexpr TWordEntry TxtRecordForTrick = {"Record for a trick", "Запись за взятку", "Eintrag für einen Stich"};
inline constexpr TWordEntry TxtOnePointMountain = {"1 point up the Hill", "1 очко в гору", "1 Punkt auf den Berg"};
inline constexpr TWordEntry TxtTwoPointsMountain = {"2 points up the Hill", "2 очка в гору", "2 Punkte auf den Berg"};
// The Russian noun agrees with its number: "виста" after 3 and 4, "вистов" after 5, as also in
// TxtTenWhists and TxtFifteenWhists.
inline constexpr TWordEntry TxtThreeWhists = {"3 Whists", "3 виста", "3 Whists"};
inline constexpr TWordEntry TxtFourWhists = {"4 Whists", "4 виста", "4 Whists"};
inline constexpr TWordEntry TxtFiveWhists = {"5 Whists", "5 вистов", "5 Whists"};
inline constexpr TWordEntry TxtTalon = {"Talon", "Прикуп", "Talon"};
inline constexpr TWordEntry TxtOpen = {"Open", "Открывать", "Aufdecken"};
inline constexpr TWordEntry TxtDoNotOpen = {"Do not open", "Не открывать", "Nicht aufdecken"};
inline constexpr TWordEntry TxtProgression = {"Progression", "Прогрессия", "Progression"};
// The sample sequence in parentheses is spelled the same in every element.
inline constexpr TWordEntry TxtProgressionNone = {"Missing (1, 1, 1, 1, ...)", "Нет (1, 1, 1, 1, ...)", "Keine (1, 1, 1, 1, ...)"};
// The Russian and German elements shorten their words with full stops to stay short.
inline constexpr TWordEntry TxtProgressionBounded = {"Bounded arith. (1, 2, 3, 3, ...)", "Огранич. арифм. (1, 2, 3, 3, ...)", "Begrenzt arithm. (1, 2, 3, 3, ...)"};
// Two choices joined by a slash, as in TxtServerClient.
inline constexpr TWordEntry TxtHalfFull = {"Half / Full", "Полу- / Ответственный", "Halb / Voll"};
inline constexpr TWordEntry TxtHalfPriceGames = {"Half price games", "Полцены игры", "Halber Spielwert"};
inline constexpr TWordEntry TxtFullPriceGames = {"Full price games", "Полная цена игры", "Voller Spielwert"};
inline constexpr TWordEntry TxtWhistSixSpades = {"Whist by 6 spades", "Вист на 6 пик", "Whist bei 6 Pik"};
inline constexpr TWordEntry TxtNotNecessarily = {"Not necessarily", "Необязателен", "Nicht zwingend"};
inline constexpr TWordEntry TxtNecessarily = {"Necessarily", "Обязателен", "Zwingend"};
inline constexpr TWordEntry TxtTypeOfWhist = {"Type of Whist", "Тип виста", "Art des Whists"};
inline constexpr TWordEntry TxtWhistGreedy = {"Redneck", "Жлобский", "Gierig"};
inline constexpr TWordEntry TxtWhistGentleman = {"Gentleman`s", "Джентльменский", "Gentleman-Whist"};
inline constexpr TWordEntry TxtTenGame = {"Ten game", "Десятерная", "Zehnerspiel"};
inline constexpr TWordEntry TxtToWhist = {"To Whist", "Вистовать", "Whisten"};
inline constexpr TWordEntry TxtToCheck = {"To check", "Проверять", "Prüfen"};
// Russian and German join the two halves with " - "; English does not.
inline constexpr TWordEntry TxtNoThreeNoWhists = {"No three no Whist points", "Без трёх - без вистов", "Ohne Drei - ohne Whistpunkte"};
inline constexpr TWordEntry TxtNotAllowed = {"Not allowed", "Не разрешено", "Nicht erlaubt"};
inline constexpr TWordEntry TxtAllowed = {"Allowed", "Разрешено", "Erlaubt"};
// The numbers 8, 9 and 10 are spelled the same in every element.
inline constexpr TWordEntry TxtResponsibility = {"Responsibility on 8, 9 and 10 tricks", "Ответственность на 8, 9 и 10 взяток", "Verantwortung bei 8, 9 und 10 Stichen"};
inline constexpr TWordEntry TxtLastWhister = {"Last Whist", "Последний вистующий", "Letzter Whister"};
inline constexpr TWordEntry TxtBothWhisters = {"Both Whist", "Оба вистующих", "Beide Whister"};
inline constexpr TWordEntry TxtConsolation = {"Consolation by Remiz", "Консоляция за ремиз", "Trostpunkte beim Remis"};
// Uses a decimal comma, "0,1", in every element, English included.
inline constexpr TWordEntry TxtTenthOfPrize = {"0,1 of Prize", "0,1 от цены", "0,1 des Preises"};
// Russian uses "вистов" here and after 15, matching TxtFiveWhists.
inline constexpr TWordEntry TxtTenWhists = {"10 Whists", "10 вистов", "10 Whists"};
inline constexpr TWordEntry TxtFifteenWhists = {"15 Whists", "15 вистов", "15 Whists"};

// Statistics dialog: the twenty row titles, in row order.
inline constexpr TWordEntry TxtStatRaspasyWon = {"Raspasi: win", "Распасы: выигрыш", "Raspasy: Gewinn"};
// The first fifteen rows come in threes — win, losing streak, games — for raspasy, misere played
// by you, misere played by the computer, normal game by you and normal game by the computer.
inline constexpr TWordEntry TxtStatRaspasyLost = {"Raspasi: losing streak", "Распасы: проигрыш", "Raspasy: Verlust"};
inline constexpr TWordEntry TxtStatRaspasyDeals = {"Raspasi: games", "Распасы: коны", "Raspasy: Spiele"};
inline constexpr TWordEntry TxtStatMisereYouWon = {"Misere (played You): win", "Мизер (играли Вы): выигрыш", "Nullspiel (Sie): Gewinn"};
inline constexpr TWordEntry TxtStatMisereYouLost = {"Misere (played You): losing streak", "Мизер (играли Вы): проигрыш", "Nullspiel (Sie): Verlust"};
inline constexpr TWordEntry TxtStatMisereYouDeals = {"Misere (played You): games", "Мизер (играли Вы): коны", "Nullspiel (Sie): Spiele"};
inline constexpr TWordEntry TxtStatMisereCompWon = {"Misere (played computer): win", "Мизер (играл компьютер): выигрыш", "Nullspiel (Computer): Gewinn"};
inline constexpr TWordEntry TxtStatMisereCompLost = {"Misere (played computer): losing streak", "Мизер (играл компьютер): проигрыш", "Nullspiel (Computer): Verlust"};
inline constexpr TWordEntry TxtStatMisereCompDeals = {"Misere (played computer): games", "Мизер (играл компьютер): коны", "Nullspiel (Computer): Spiele"};
inline constexpr TWordEntry TxtStatNormalYouWon = {"Normal game (played You): win", "Игра (играли Вы): выигрыш", "Normales Spiel (Sie): Gewinn"};
inline constexpr TWordEntry TxtStatNormalYouLost = {"Normal game (played You): losing streak", "Игра (играли Вы): проигрыш", "Normales Spiel (Sie): Verlust"};
inline constexpr TWordEntry TxtStatNormalYouDeals = {"Normal game (played You): games", "Игра (играли Вы): коны", "Normales Spiel (Sie): Spiele"};
inline constexpr TWordEntry TxtStatNormalCompWon = {"Normal game (played computer): win", "Игра (играл компьютер): выигрыш", "Normales Spiel (Computer): Gewinn"};
inline constexpr TWordEntry TxtStatNormalCompLost = {"Normal game (played computer): losing streak", "Игра (играл компьютер): проигрыш", "Normales Spiel (Computer): Verlust"};
inline constexpr TWordEntry TxtStatNormalCompDeals = {"Normal game (played computer): games", "Игра (играл компьютер): коны", "Normales Spiel (Computer): Spiele"};
// Rows 16 and 17 end in ":", as do the three share rows after them.
inline constexpr TWordEntry TxtStatTotalDeals = {"Total games:", "Всего конов:", "Spiele insgesamt:"};
inline constexpr TWordEntry TxtStatTotalScore = {"Total score:", "Общий счёт:", "Gesamtstand:"};
// The three share rows name only the kind of game, each ending in ":".
inline constexpr TWordEntry TxtStatShareRaspasy = {"Raspasi:", "Распасы:", "Raspasy:"};
inline constexpr TWordEntry TxtStatShareMisere = {"Misere:", "Мизер:", "Nullspiel:"};
inline constexpr TWordEntry TxtStatShareNormal = {"Normal games:", "Обычные игры:", "Normale Spiele:"};

// Club top ten form.
inline constexpr TWordEntry TxtTopTenScore = {"Score", "Счет", "Endstand"};
// Below the empty list when the players file cannot be read.
inline constexpr TWordEntry TxtTopTenUnreadable = {"The list of players cannot be read", "Список игроков не читается", "Die Spielerliste ist nicht lesbar"};

// About box.
inline constexpr TWordEntry TxtAboutTown = {"Worldwide", "Весь мир", "Weltweit"};
inline constexpr TWordEntry TxtAboutProgramming = {"Programming and design:", "Программирование и дизайн:", "Programmierung und Design:"};
inline constexpr TWordEntry TxtAboutPhp = {"Programming php:", "Программирование php:", "Programmierung PHP:"};
// Translated per language like the other credits, not alike across elements.
inline constexpr TWordEntry TxtAboutUnnamed = {"A friend of the team", "Друг команды", "Ein Freund des Teams"};
inline constexpr TWordEntry TxtAboutIdea = {"The author of idea:", "Автор идеи:", "Autor der Idee:"};
inline constexpr TWordEntry TxtAboutGameKind = {"Popular Russian game", "Популярная русская игра", "Eine beliebte russische Spiel"};
inline constexpr TWordEntry TxtAboutThanks = {"Separate thank you:", "Отдельное спасибо:", "Besonderen Dank an:"};
// The Russian text appears in all three elements, unlike TxtAboutMoreInHelp, which is translated.
inline constexpr TWordEntry TxtAboutThanksHint = {"Подробнее в помощи", "Подробнее в помощи", "Подробнее в помощи"};
// Only the English element breaks the line with "\n\r"; the Russian and German elements are one
// line.
inline constexpr TWordEntry TxtAboutFragments = {"In the program many graphic, sound and musical fragments were used.\n\rThank you to their authors.", "В программе было использовано много графических, звуковых и музыкальных фрагментов. Спасибо их авторам.", "Im Programm wurden viele Grafik, sound und musikalische Fragmente verwendet. Vielen Dank an die Autoren."};
inline constexpr TWordEntry TxtAboutMoreInHelp = {"More in detail in the help", "Подробнее в помощи", "Lesen Sie mehr in der Hilfe"};
// Labels ending in ":", here and in TxtAboutMail.
inline constexpr TWordEntry TxtAboutSite = {"Official site:", "Официальный сайт:", "Die offizielle Web-Seite:"};
inline constexpr TWordEntry TxtAboutMail = {"E-mail:", "Электронная почта:", "E-mail:"};
inline constexpr TWordEntry TxtAutoMethodFailed = {"Auto method failed.", "Не удалось открыть почтовую программу.", "Das Mailprogramm konnte nicht geöffnet werden."};

// End-of-game form.
inline constexpr TWordEntry TxtEndOfGame = {"The completion of game", "Завершение игры", "Spielende"};
// In file order, TxtBestResult and TxtClubChairman follow TxtCongratulations, TxtInTopTen follows
// TxtGoodResult, and TxtPoorResult and TxtNotInTopTen follow TxtOurRegrets.
inline constexpr TWordEntry TxtCongratulations = {"CONGRATULATIONS!!!", "ПОЗДРАВЛЯЕМ!!!", "GRATULATION!!!"};
inline constexpr TWordEntry TxtBestResult = {"Your result - the best!", "Ваш результат - лучший!", "Ihr Ergebnis ist das beste!"};
inline constexpr TWordEntry TxtClubChairman = {"You become the chairman of club!", "Вы стали председателем клуба!", "Sie sind Vorsitzender des Klubs!"};
inline constexpr TWordEntry TxtGoodResult = {"Good result!", "Хороший результат!", "Gutes Ergebnis!"};
inline constexpr TWordEntry TxtInTopTen = {"You have hitted in top ten players!", "Вы попали в десятку лучших!", "Sie sind unter den besten zehn!"};
inline constexpr TWordEntry TxtOurRegrets = {"Our regrets...", "Сожалеем...", "Schade..."};
inline constexpr TWordEntry TxtPoorResult = {"Your result keeps to wish best", "Результат оставляет желать лучшего", "Das Ergebnis lässt zu wünschen übrig"};
inline constexpr TWordEntry TxtNotInTopTen = {"You have not hitted in ten best players...", "Вы не попали в десятку лучших...", "Sie sind nicht unter den besten zehn..."};
// The number follows the trailing blank directly: 125 gives "Result: 125".
inline constexpr TWordEntry TxtResultLabel = {"Result: ", "Результат: ", "Endstand: "};

// History dialog and history files.
inline constexpr TWordEntry TxtHistoryOfGames = {"History of games", "История игр", "Geschichte der Spiele"};
// The six column titles go Time, Date, Player, Games, Result, Rating, in file order.
inline constexpr TWordEntry TxtColTime = {"Time", "Время", "Zeit"};
inline constexpr TWordEntry TxtColDate = {"Date", "Дата", "Datum"};
inline constexpr TWordEntry TxtColPlayer = {"Player", "Игрок", "Spieler"};
inline constexpr TWordEntry TxtColDeals = {"Games", "Коны", "Spielen"};
inline constexpr TWordEntry TxtColResult = {"Result", "Итог", "Endstand"};
inline constexpr TWordEntry TxtColRating = {"Rating", "Рейтинг", "Wertung"};
// The trailing blank separates it from what the caller appends.
inline constexpr TWordEntry TxtHistoryFileItem = {"File ", "Файл ", "Datei "};
inline constexpr TWordEntry TxtNoHistoryFiles = {"No History Files", "Нет файлов истории", "Keine Verlaufsdateien"};
inline constexpr TWordEntry TxtCannotSaveHistory = {"Cann`t save history!", "Не могу сохранить историю!", "Verlauf kann nicht gespeichert werden!"};

// Game-info form.
inline constexpr TWordEntry TxtInfoPlayer = {"Player:  ", "Игрок:  ", "Spieler:  "};
inline constexpr TWordEntry TxtInfoTitle = {"Information about game", "Информация об игре", "Informationen zum Spiel"};
// Each label from here on ends in ":", so the value is shown separately.
inline constexpr TWordEntry TxtInfoDealNumber = {"General number of game:", "Всего сыграно конов:", "Spiele insgesamt:"};
inline constexpr TWordEntry TxtInfoDealInCycle = {"Number of round in a current cycle:", "Номер кона в текущем цикле:", "Spiel im laufenden Zyklus:"};
inline constexpr TWordEntry TxtInfoInitialScore = {"The initial score:", "Начальный счёт:", "Anfangsstand:"};
inline constexpr TWordEntry TxtInfoCurrentScore = {"The current score:", "Текущий счёт:", "Aktueller Stand:"};
inline constexpr TWordEntry TxtInfoGeneralScore = {"The general score:", "Общий счёт:", "Gesamtstand:"};
inline constexpr TWordEntry TxtInfoInitialRating = {"The inicial rating:", "Начальный рейтинг:", "Anfangswertung:"};
inline constexpr TWordEntry TxtInfoCurrentRating = {"The current rating:", "Текущий рейтинг:", "Aktuelle Wertung:"};

// Thanks form.
inline constexpr TWordEntry TxtThankTitle = {"Support", "Поддержка", "Unterstützung"};
inline constexpr TWordEntry TxtThankLine1 = {"Thank you for Your support!", "Спасибо за поддержку!", "Danke für Unterstützung!"};
// Together with TxtThankLine3 it forms one sentence over two lines: this line has no final
// punctuation, and the next starts lower-case in English and Russian.
inline constexpr TWordEntry TxtThankLine2 = {"We have been working on this game for a long time", "Мы долго работали над этой игрой", "Wir haben lange auf dieses Spiel gearbeitet"};
inline constexpr TWordEntry TxtThankLine3 = {"and we will be happy to get the financial support!", "и будем рады любой Вашей помощи!", " und freuen uns auf alle Ihre Hilfe!"};
// The first of four payment labels, each ending in ":". The three after it are alike in every
// element.
inline constexpr TWordEntry TxtPayMethod1 = {"Yandex.Money:", "Яндекс.Деньги:", "Yandex.Geld:"};
inline constexpr TWordEntry TxtPayMethod2 = {"WebMoney USD:", "WebMoney USD:", "WebMoney USD:"};
inline constexpr TWordEntry TxtPayMethod3 = {"WebMoney EURO:", "WebMoney EURO:", "WebMoney EURO:"};
inline constexpr TWordEntry TxtPayMethod4 = {"PayPal Direct:", "PayPal Direct:", "PayPal Direct:"};

// Network play: a player leaving the table.
inline constexpr TWordEntry TxtHasInterruptedGame = {"has interrupted game!", "прервал игру!", "hat das Spiel unterbrochen!"};
// A whole sentence ending in an ellipsis.
inline constexpr TWordEntry TxtPressOkForMenu = {"Press OK for exit to the main menu...", "Нажмите OK для выхода в главное меню...", "Klicken Sie auf OK, um das Hauptmenü zu verlassen..."};
// Has no trailing blank or punctuation.
inline constexpr TWordEntry TxtOneOfPlayers = {"One of player", "Один из игроков", "Ein Spieler"};

// Online services: adverts, radio, world top ten, result sending, chat board.
inline constexpr TWordEntry TxtAdvertising = {"Advertising", "Реклама", "Werbung"};
// Ends in ":" in every language.
inline constexpr TWordEntry TxtPlayOtherGames = {"Play our other games:", "Сыграйте в другие наши игры:", "Spielen unsere anderen Spiele:"};
// TxtInternetRadio is a reference to this entry, so an edit here also changes the radio icon's
// hint and the radio dialog's caption. WordsAllEntries lists it only once.
inline constexpr TWordEntry TxtZorInternetRadio = {"Zor Internet-Radio", "Zor Интернет-Радио", "Zor Internet-Radio"};
// The radio icon's hint begins with it; the radio dialog's caption.
inline constexpr const TWordEntry& TxtInternetRadio = TxtZorInternetRadio;
// Alike in every language. The same name is also spelled inside TxtWorldTopTenUnavailable, which
// does not follow edits here.
inline constexpr TWordEntry TxtRedozIvuVod = {"Redoz Ivu Vod", "Redoz Ivu Vod", "Redoz Ivu Vod"};
inline constexpr TWordEntry TxtNoConnect = {"No Connect", "Нет связи", "Keine Verbindung"};
inline constexpr TWordEntry TxtCannotWriteResult = {"Unable to write the result of the game!", "Не удалось записать результат игры!", "Nicht in der Lage, das Ergebnis des Spiels zu schreiben!"};
inline constexpr TWordEntry TxtCannotSendMessage = {"Unable to send a message!", "Не удалось отправить сообщение!", "Nicht in der Lage, um eine Nachricht zu senden!"};
inline constexpr TWordEntry TxtSend = {"Send", "Отправить", "Senden"};
inline constexpr TWordEntry TxtClose = {"Close", "Закрыть", "Schließen"};
// Labels without ":", as are the two entries after it.
inline constexpr TWordEntry TxtYourScore = {"Your score", "Ваш счёт", "Ihr Endstand"};
inline constexpr TWordEntry TxtYourPlace = {"Your place", "Ваше место", "Ihr Position"};
// Shares its English element with TxtNumberOfDeals, which ends in ":" and is a separate entry.
inline constexpr TWordEntry TxtNumberOfGames = {"Number of games", "Всего игр", "Anzahl der Spiele"};
inline constexpr TWordEntry TxtZorGamesChat = {"Zor Games Chat", "Чат игр Zor", "Chat Spiele Zor"};
// Check-box texts, with no final punctuation.
inline constexpr TWordEntry TxtLastMessageAtBottom = {"Last message at the bottom", "Последнее сообщение внизу", "Letzter Nachricht am Boden"};
inline constexpr TWordEntry TxtOpenOnNewMessage = {"Open this window when a new message", "Открывать это окно при новом сообщении", "Öffnen Sie das Fenster, wenn eine neue Nachricht"};

// Passport dialog.
inline constexpr TWordEntry TxtMyPassport = {"My passport", "Мой паспорт", "Meinen Kennkarte"};
inline constexpr TWordEntry TxtPersonalData = {"Personal data", "Личные данные", "Persönliche Daten"};
// Alike in English and German.
inline constexpr TWordEntry TxtNick = {"Nick", "Ник", "Nick"};
// Why a nick is asked for again.
inline constexpr TWordEntry TxtNickRule = {"2 to 12 Latin or Cyrillic letters, digits or ! ( ) , - . ? _",
                                           "От 2 до 12 латинских или русских букв, цифр или ! ( ) , - . ? _",
                                           "2 bis 12 lateinische oder kyrillische Buchstaben, Ziffern oder ! ( ) , - . ? _"};
inline constexpr TWordEntry TxtCountry = {"Country", "Страна", "Land"};
// Its German element is the English word, as is TxtSex's.
inline constexpr TWordEntry TxtCity = {"City", "Город", "City"};
inline constexpr TWordEntry TxtSex = {"Sex", "Пол", "Sex"};
// The six continent entries run Europe, Asia, North America, South America, Oceania, Africa.
inline constexpr TWordEntry TxtEurope = {"Europe", "Европа", "Europe"};
inline constexpr TWordEntry TxtAsia = {"Asia", "Азия", "Asien"};
inline constexpr TWordEntry TxtNorthAmerica = {"North America", "Северная Америка", "Nordamerika"};
inline constexpr TWordEntry TxtSouthAmerica = {"South America", "Южная Америка", "Südamerika"};
inline constexpr TWordEntry TxtOceania = {"Oceania", "Океания", "Ozeanien"};
inline constexpr TWordEntry TxtAfrica = {"Africa", "Африка", "Afrika"};
inline constexpr TWordEntry TxtMale = {"Male", "Мужской", "Männlich"};
inline constexpr TWordEntry TxtFemale = {"Female", "Женский", "Weiblich"};

// World statistics form: title, note, like button and the nine row titles.
inline constexpr TWordEntry TxtWorldStats = {"WORLD STATS", "МИРОВАЯ СТАТИСТИКА", "WELTSTATISTIK"};
inline constexpr TWordEntry TxtStatSinceVersion = {"This statistic is maintained since version 5.2", "Эта статистика ведется начиная с версии 5.2", "Diese Statistik wurde seit Version 5.2 beibehalten"};
inline constexpr TWordEntry TxtILikeThisGame = {"I like this game!", "Мне нравится эта игра!", "Ich mag dieses Spiel!"};
// The nine row titles of the world statistics run in file order from here to TxtDealsNet.
inline constexpr TWordEntry TxtNumberStarts = {"Number of starts", "Число запусков", "Anzahl der Starts"};
inline constexpr TWordEntry TxtNumberUniqueStarts = {"Number of unique starts", "Число уникальных запусков", "Anzahl der einmaligen Starts"};
inline constexpr TWordEntry TxtLikes = {"Likes", "Лайки", "Likes"};
inline constexpr TWordEntry TxtLastLike = {"Last Like", "Последний Лайк", "Der letzte Like"};
// The three entries ending in "PC" keep that ASCII name in every language.
inline constexpr TWordEntry TxtDealsWithPc = {"Games played with PC", "Сыграно конов с PC", "Gespielt Spielen mit PC"};
inline constexpr TWordEntry TxtCyclesWithPc = {"Cycles played with PC", "Сыграно циклов с PC", "Gespielt Zyklus mit PC"};
inline constexpr TWordEntry TxtPeopleWonWithPc = {"Winning people (game with PC)", "Выигрыш людей (игра с PC)", "Menschen gewinnen (spielt mit PC)"};
inline constexpr TWordEntry TxtPeopleLostWithPc = {"Loss of people (game with PC)", "Проигрыш людей (игра с PC)", "Verlust von Menschen (spielt mit PC)"};
inline constexpr TWordEntry TxtDealsNet = {"Games played Net", "Сыграно конов Net", "Gespielt Spielen Net"};

// Calendar pictures: the month names (the Russian ones in the genitive, as
// after a day number), the signs of the zodiac from Aries, the animals of the
// twelve-year cycle from the rat, the countries and churches of the holiday
// lines (in the order of CalCountryCodes, base/Calendar.h), and what follows
// the age of an anniversary.
inline constexpr std::array<TWordEntry, 12> CalMonthName = {{
    {"January", "Января", "Januar"}, {"February", "Февраля", "Februar"}, {"March", "Марта", "März"},
    {"April", "Апреля", "April"}, {"May", "Мая", "Mai"}, {"June", "Июня", "Juni"}, {"July", "Июля", "Juli"},
    {"August", "Августа", "August"}, {"September", "Сентября", "September"}, {"October", "Октября", "Oktober"},
    {"November", "Ноября", "November"}, {"December", "Декабря", "Dezember"},
}};
// Index 0 is Aries and index 11 is Pisces. The array holds exactly twelve triples, and each must
// spell all three elements, since LangText reads any of them.
inline constexpr std::array<TWordEntry, 12> CalZodiacName = {{
    {"Aries", "Овен", "Widder"}, {"Taurus", "Телец", "Stier"}, {"Gemini", "Близнецы", "Zwillinge"},
    {"Cancer", "Рак", "Krebs"}, {"Leo", "Лев", "Löwe"}, {"Virgo", "Дева", "Jungfrau"}, {"Libra", "Весы", "Waage"},
    {"Scorpio", "Скорпион", "Skorpion"}, {"Sagittarius", "Стрелец", "Schütze"}, {"Capricorn", "Козерог", "Steinbock"},
    {"Aquarius", "Водолей", "Wassermann"}, {"Pisces", "Рыбы", "Fische"},
}};
// Index 0 is the rat and index 11 is the pig. The Russian element puts "Год" before the genitive
// animal, and German uses "Jahr der" or "Jahr des".
inline constexpr std::array<TWordEntry, 12> CalYearAnimal = {{
    {"Year Of The Rat", "Год Крысы", "Jahr der Ratte"},
    {"Year Of The Ox", "Год Быка", "Jahr des Ochsen"},
    {"Year Of The Tiger", "Год Тигра", "Jahr des Tigers"},
    {"Year Of The Rabbit", "Год Кролика", "Jahr des Kaninchens"},
    {"Year Of The Dragon", "Год Дракона", "Jahr des Drachen"},
    {"Year Of The Snake", "Год Змеи", "Jahr der Schlange"},
    {"Year Of The Horse", "Год Лошади", "Jahr des Pferdes"},
    {"Year Of The Goat", "Год Козы", "Jahr der Ziege"},
    {"Year Of The Monkey", "Год Обезьяны", "Jahr des Affen"},
    {"Year Of The Rooster", "Год Петуха", "Jahr der Hahn"},
    {"Year Of The Dog", "Год Собаки", "Jahr des Hundes"},
    {"Year Of The Pig", "Год Свиньи", "Jahr des Schweins"},
}};
// The eight entries are in CalCountryCodes order; the last two name churches, not countries.
inline constexpr std::array<TWordEntry, 8> CalCountryName = {{
    {"Holiday UK", "Праздник Великобритании", "Urlaub Grossbritannien"},
    {"Russian Festival", "Российский праздник", "Russische Festival"},
    {"German holiday", "Немецкий праздник", "Deutsche Urlaub"},
    {"French holiday", "Французский праздник", "Französische Urlaub"},
    {"Spanish holiday", "Испанский праздник", "Spanischer Urlaub"},
    {"Holiday United States", "Праздник США", "Urlaub USA"},
    {"The Orthodox holiday", "Православный праздник", "Die orthodoxen Urlaub"},
    {"Catholic feast", "Католический праздник", "Katholische fest"},
}};
// Starts with "-" so the age goes directly before it: 25 gives "25-th anniversary", "25-я
// годовщина" or "25-Jahr-Jubiläum". Any new entry must also be added to WordsAllEntries below for
// whole-table checks to see it, and each new array element needs its own index there.
inline constexpr TWordEntry CalAnniversary = {"-th anniversary", "-я годовщина", "-Jahr-Jubiläum"};

// Every entry above, the two header elements included, for checks that must
// cover the whole table.
inline constexpr const TWordEntry* WordsAllEntries[] = {
    &ProductTitle, &ProductTitleCaps, &TxtReleaseDate, &TxtAuthor, &TxtExitToMenu,
    &TxtComputerSeatName, &TxtWaitingForServer, &TxtNextGame, &TxtDealLabel, &TxtToBegin, &TxtPass, &TxtOpenTalon,
    &TxtDiscardCards, &TxtPlayRaspasy, &TxtToPlay, &TxtIPlay, &TxtMisere, &TxtSuitHearts,
    &TxtSuitDiamonds, &TxtSuitClubs, &TxtSuitSpades, &TxtWhist, &TxtNoTrump, &TxtTotalOfGame,
    &TxtBidding, &TxtWithoutThree, &TxtInBright, &TxtInDark, &TxtFirstHand, &TxtDeclarer,
    &TxtWhister, &TxtSecondsSuffix, &TxtTheFile, &TxtBadAttributes, &TxtIncorrectFile,
    &TxtCannotFindFile, &TxtCannotSaveOptions, &TxtDiskWriteError, &TxtCannotCreateMusicFile,
    &TxtStatFileInvalid, &TxtLeaveToMainMenuQuestion, &TxtDataWillBeLost, &TxtLeaveGameQuestion,
    &TxtNameChanged, &TxtServerSetsConventions, &TxtMoreGames, &TxtSupportUs, &TxtOnGooglePlay,
    &TxtDownload, &TxtApkUnavailable1, &TxtApkUnavailable2, &TxtApkUnavailable3,
    &TxtApkUnavailable4, &TxtUnavailable1, &TxtUnavailable2, &TxtUnavailable3, &TxtUnavailable4,
    &TxtPleaseWaitBanner, &TxtWorldTopTenUnavailable, &TxtChatUnavailable, &TxtCannotFind,
    &TxtStatistics, &TxtWorldTop10Hint, &TxtZorNewsHint, &TxtZorChatHint, &TxtHelpNotTranslated,
    &TxtAttention, &TxtIncorrectName, &TxtPasswordsDoNotCoincide, &TxtIncorrectPassword,
    &TxtWelcome, &TxtEnterName, &TxtEnterPassword, &TxtOnceAgainCheck, &TxtDefaultName, &TxtCancel, &TxtWaitCancel,
    &TxtIncorrectIPAddress, &TxtIncorrectPort, &TxtPortInUse, &TxtNotInCodePage, &TxtPleaseWait, &TxtWaitingForPlayers,
    &TxtWaitingForGame, &TxtSecondPlayerJoined, &TxtThirdPlayerJoined, &TxtFourthPlayerJoined,
    &TxtNoGamesAvailable, &TxtEnterIPServer, &TxtEnterPortServer, &TxtNumberOfDeals,
    &TxtServerClient, &TxtServerCreatesGame, &TxtClientJoinsGame, &TxtGetMyAddresses, &TxtNewPlayer,
    &TxtOptions, &TxtTopTen, &TxtExit, &TxtHistory, &TxtMode, &TxtGeneralScore, &TxtChangeName,
    &TxtHelp, &TxtHelpBack, &TxtHelpForward, &TxtHelpContents, &TxtComment, &TxtAbout, &TxtGeneral, &TxtLanguageNames,
    &TxtMultimedia, &TxtSound, &TxtMusic, &TxtCards,
    &TxtDecks, &TxtFonts, &TxtModification, &TxtChangeDecks, &TxtAlwaysOne, &TxtRandom,
    &TxtGifAnimation, &TxtFlyCards, &TxtOwnMouseCursor, &TxtMinor, &TxtLargeFont, &TxtSmallFont,
    &TxtSpecialFont, &TxtScalePercent, &TxtDefault, &TxtFontNotInstalled, &TxtFontWarning, &TxtSmallWindow,
    &TxtAverageWindow1, &TxtAverageWindow2, &TxtLargeWindow, &TxtFullScreen, &TxtSpeed,
    &TxtChoiceOfSpeed, &TxtSelectFlightSpeed, &TxtDeckName01, &TxtDeckName02, &TxtDeckName03,
    &TxtDeckName04, &TxtDeckName05, &TxtDeckName06, &TxtDeckName07, &TxtDeckName08, &TxtDeckName09,
    &TxtDeckName10, &TxtDeckName11, &TxtDeckName12, &TxtDeckName13, &TxtDeckName14, &TxtDeckName15,
    &TxtDeckName16, &TxtDeckName17, &TxtDeckName18, &TxtDeckName19, &TxtDeckName20, &TxtDeckName21,
    &TxtDeckName22, &TxtDeckName23, &TxtDeckName24, &TxtDeckName25, &TxtDeckName26, &TxtDeckName27,
    &TxtDeckName28, &TxtDeckName29, &TxtDeckName30, &TxtDeckName31, &TxtDeckName32, &TxtDeckName33,
    &TxtDeckName34, &TxtDeckName35, &TxtDeckName36, &TxtDeckName37, &TxtDeckName38, &TxtDeckName39,
    &TxtDeckName40, &TxtDeckName41, &TxtDeckName42, &TxtDeckName43, &TxtDeckName44, &TxtDeckName45,
    &TxtDeckName46, &TxtDeckName47, &TxtDeckName48, &TxtDeckName49, &TxtDeckName50, &TxtBgShort,
    &TxtBackground, &TxtBackgroundName01, &TxtBackgroundName02, &TxtBackgroundName03,
    &TxtBackgroundName04, &TxtBackgroundName05, &TxtBackgroundName06, &TxtBackgroundName07,
    &TxtBackgroundName08, &TxtBackgroundName09, &TxtBackgroundName10, &TxtGreen, &TxtRed,
    &TxtOrange, &TxtYellow, &TxtLightBlue, &TxtDarkBlue, &TxtViolet, &TxtMultiplayer, &TxtGameTab,
    &TxtWhoHelpsMisereTen, &TxtMan, &TxtComputer, &TxtEveryManForHimself, &TxtStatisticsTitle,
    &TxtConvention, &TxtRadio, &TxtPassport, &TxtChat, &TxtRaspasy, &TxtConvOther,
    &TxtJumpsInBidding, &TxtAllow, &TxtBan, &TxtApplicationMy, &TxtOpenTalonNormalMisere, &TxtYes,
    &TxtNo, &TxtDarkAtOneWhister, &TxtFirstMoveDeclarer, &TxtConvInBright, &TxtConvInDark,
    &TxtRecordForTrick, &TxtOnePointMountain, &TxtTwoPointsMountain, &TxtThreeWhists,
    &TxtFourWhists, &TxtFiveWhists, &TxtTalon, &TxtOpen, &TxtDoNotOpen, &TxtProgression,
    &TxtProgressionNone, &TxtProgressionBounded, &TxtHalfFull, &TxtHalfPriceGames,
    &TxtFullPriceGames, &TxtWhistSixSpades, &TxtNotNecessarily, &TxtNecessarily, &TxtTypeOfWhist,
    &TxtWhistGreedy, &TxtWhistGentleman, &TxtTenGame, &TxtToWhist, &TxtToCheck, &TxtNoThreeNoWhists,
    &TxtNotAllowed, &TxtAllowed, &TxtResponsibility, &TxtLastWhister, &TxtBothWhisters,
    &TxtConsolation, &TxtTenthOfPrize, &TxtTenWhists, &TxtFifteenWhists, &TxtStatRaspasyWon,
    &TxtStatRaspasyLost, &TxtStatRaspasyDeals, &TxtStatMisereYouWon, &TxtStatMisereYouLost,
    &TxtStatMisereYouDeals, &TxtStatMisereCompWon, &TxtStatMisereCompLost, &TxtStatMisereCompDeals,
    &TxtStatNormalYouWon, &TxtStatNormalYouLost, &TxtStatNormalYouDeals, &TxtStatNormalCompWon,
    &TxtStatNormalCompLost, &TxtStatNormalCompDeals, &TxtStatTotalDeals, &TxtStatTotalScore,
    &TxtStatShareRaspasy, &TxtStatShareMisere, &TxtStatShareNormal, &TxtTopTenScore, &TxtTopTenUnreadable, &TxtAboutTown,
    &TxtAboutProgramming, &TxtAboutPhp, &TxtAboutUnnamed, &TxtAboutIdea, &TxtAboutGameKind,
    &TxtAboutThanks, &TxtAboutThanksHint, &TxtAboutFragments, &TxtAboutMoreInHelp, &TxtAboutSite,
    &TxtAboutMail, &TxtAutoMethodFailed, &TxtEndOfGame, &TxtCongratulations, &TxtBestResult,
    &TxtClubChairman, &TxtGoodResult, &TxtInTopTen, &TxtOurRegrets, &TxtPoorResult, &TxtNotInTopTen,
    &TxtResultLabel, &TxtHistoryOfGames, &TxtColTime, &TxtColDate, &TxtColPlayer, &TxtColDeals,
    &TxtColResult, &TxtColRating, &TxtHistoryFileItem, &TxtNoHistoryFiles, &TxtCannotSaveHistory,
    &TxtInfoPlayer, &TxtInfoTitle, &TxtInfoDealNumber, &TxtInfoDealInCycle, &TxtInfoInitialScore,
    &TxtInfoCurrentScore, &TxtInfoGeneralScore, &TxtInfoInitialRating, &TxtInfoCurrentRating,
    &TxtInfoModeCaption, &TxtInfoForecast, &TxtInfoDiscard, &TxtInfoDiscardVariants, &TxtInfoExtreme,
    &TxtThankTitle, &TxtThankLine1, &TxtThankLine2, &TxtThankLine3, &TxtPayMethod1, &TxtPayMethod2,
    &TxtPayMethod3, &TxtPayMethod4, &TxtHasInterruptedGame, &TxtPressOkForMenu, &TxtOneOfPlayers,
    &TxtAdvertising, &TxtPlayOtherGames, &TxtZorInternetRadio, &TxtRedozIvuVod, &TxtNoConnect,
    &TxtCannotWriteResult, &TxtCannotSendMessage, &TxtSend, &TxtClose, &TxtYourScore, &TxtYourPlace,
    &TxtNumberOfGames, &TxtZorGamesChat, &TxtLastMessageAtBottom, &TxtOpenOnNewMessage,
    &TxtMyPassport, &TxtPersonalData, &TxtNick, &TxtNickRule, &TxtCountry, &TxtCity, &TxtSex, &TxtEurope,
    &TxtAsia, &TxtNorthAmerica, &TxtSouthAmerica, &TxtOceania, &TxtAfrica, &TxtMale, &TxtFemale,
    &TxtWorldStats, &TxtStatSinceVersion, &TxtILikeThisGame, &TxtNumberStarts,
    &TxtNumberUniqueStarts, &TxtLikes, &TxtLastLike, &TxtDealsWithPc, &TxtCyclesWithPc,
    &TxtPeopleWonWithPc, &TxtPeopleLostWithPc, &TxtDealsNet,
    &TxtClubHeader[0], &TxtClubHeader[1], &CalAnniversary,
    &CalMonthName[0], &CalMonthName[1], &CalMonthName[2], &CalMonthName[3], &CalMonthName[4], &CalMonthName[5],
    &CalMonthName[6], &CalMonthName[7], &CalMonthName[8], &CalMonthName[9], &CalMonthName[10], &CalMonthName[11],
    &CalZodiacName[0], &CalZodiacName[1], &CalZodiacName[2], &CalZodiacName[3], &CalZodiacName[4],
    &CalZodiacName[5], &CalZodiacName[6], &CalZodiacName[7], &CalZodiacName[8], &CalZodiacName[9],
    &CalZodiacName[10], &CalZodiacName[11], &CalYearAnimal[0], &CalYearAnimal[1], &CalYearAnimal[2],
    &CalYearAnimal[3], &CalYearAnimal[4], &CalYearAnimal[5], &CalYearAnimal[6], &CalYearAnimal[7],
    &CalYearAnimal[8], &CalYearAnimal[9], &CalYearAnimal[10], &CalYearAnimal[11], &CalCountryName[0],
    &CalCountryName[1], &CalCountryName[2], &CalCountryName[3], &CalCountryName[4], &CalCountryName[5],
    &CalCountryName[6], &CalCountryName[7],
};
