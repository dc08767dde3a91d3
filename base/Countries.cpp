/*
 * Holds the six continent tables of English and Russian country names and turns a row index or a
 * "C-NNN" code into a names record of three texts. Each continent's getter goes through Row, which
 * sends an index outside its table to row 0, and ContinentCountry picks the getter by continent
 * number. ReadCountryCode checks only the code's shape, CountryCodeKnown adds the bounds check
 * against kRows, CountryOfCode needs both, and MakeCountryCode writes a code back. A row's index
 * is its code, so inserting a row would renumber every code after it.
 */
#include "base/Countries.h"

#include <string_view>

#include "base/Text1251.h"

namespace {

// English as stored and sent; Russian in UTF-8 here, given out in 1251.
struct TCountryRow {
  // Copied unchanged into the first text of the result by Row.
  std::string_view English;
  // Kept as UTF-8 in this source so the table reads as plain text, and converted by Utf8ToAnsi
  // each time Row builds a result.
  std::string_view Russian;
};

// Continent 1: the continent ContinentCountry falls back to. Row 0 is what every index outside the
// table gives.
constexpr TCountryRow kEurope[] = {
    {"Unknown", "Неизвестная"},
    {"Russia", "Россия"},
    {"Albania", "Албания"},
    {"Andorra", "Андорра"},
    {"Austria", "Австрия"},
    {"Belarus", "Беларусь"},
    {"Belgium", "Бельгия"},
    {"Bosnia & Herzegovina", "Босния и Герцеговина"},
    {"Bulgaria", "Болгария"},
    {"Croatia", "Хорватия"},
    {"Czech Republic", "Чехия"},
    {"Denmark", "Дания"},
    {"Estonia", "Эстония"},
    {"Faroe Islands", "Фарерские острова"},
    {"Finland", "Финляндия"},
    {"France", "Франция"},
    {"Germany", "Германия"},
    {"Gibraltar", "Гибралтар"},
    {"Greece", "Греция"},
    {"Guernsey", "Гернси"},
    {"Hungary", "Венгрия"},
    {"Iceland", "Исландия"},
    {"Ireland", "Ирландия"},
    {"Isle of Man", "Остров Мэн"},
    {"Italy", "Италия"},
    {"Jersey", "Джерси"},
    {"Latvia", "Латвия"},
    {"Liechtenstein", "Лихтенштейн"},
    {"Lithuania", "Литва"},
    {"Luxembourg", "Люксембург"},
    {"Macedonia", "Македония"},
    {"Malta", "Мальта"},
    {"Moldova", "Молдова"},
    {"Monaco", "Монако"},
    {"Netherlands", "Нидерланды"},
    {"Norway", "Норвегия"},
    {"Poland", "Польша"},
    {"Portugal", "Португалия"},
    {"Romania", "Румыния"},
    {"San Marino", "Сан-Марино"},
    {"Serbia-Montenegro", "Сербия и Черногория"},
    {"Slovakia", "Словакия"},
    {"Slovenia", "Словения"},
    {"Spain", "Испания"},
    {"Sweden", "Швеция"},
    {"Switzerland", "Швейцария"},
    {"Ukraine", "Украина"},
    {"Vatican City", "Ватикан"},
    {"United Kingdom", "Великобритания"},
};

// Continent 2, as numbered by ContinentCountry and kRows.
constexpr TCountryRow kAsia[] = {
    {"Unknown", "Неизвестная"},
    {"Afghanistan", "Афганистан"},
    {"Armenia", "Армения"},
    {"Azerbaijan", "Азербайджан"},
    {"Bahrain", "Бахрейн"},
    {"Bangladesh", "Бангладеш"},
    {"Bhutan", "Бутан"},
    {"British Indian Ocean Territory", "Британская территория в Индийском океане"},
    {"Brunei", "Бруней"},
    {"Cambodia", "Камбоджа"},
    {"China", "Китай"},
    {"Cyprus", "Кипр"},
    {"East Timor", "Восточный Тимор"},
    {"Georgia", "Грузия"},
    {"Hong Kong", "Гонконг"},
    {"India", "Индия"},
    {"Indonesia", "Индонезия"},
    {"Iran", "Иран"},
    {"Iraq", "Ирак"},
    {"Israel", "Израиль"},
    {"Japan", "Япония"},
    {"Jordan", "Иордания"},
    {"Kazakhstan", "Казахстан"},
    {"Kuwait", "Кувейт"},
    {"Kyrgyzstan", "Киргизия"},
    {"Laos", "Лаос"},
    {"Lebanon", "Ливан"},
    {"Macau", "Макао"},
    {"Malaysia", "Малайзия"},
    {"Maledives", "Мальдивы"},
    {"Mongolia", "Монголия"},
    {"Myanmar", "Мьянма"},
    {"Nepal", "Непал"},
    {"North Korea", "Северная Корея"},
    {"Oman", "Оман"},
    {"Pakistan", "Пакистан"},
    {"Philippines", "Филиппины"},
    {"Qatar", "Катар"},
    {"Saudi Arabia", "Саудовская Аравия"},
    {"Singapore", "Сингапур"},
    {"South Korea", "Южная Корея"},
    {"Sri-Lanka", "Шри-Ланка"},
    {"Syria", "Сирия"},
    {"Taiwan", "Тайвань"},
    {"Tajikistan", "Таджикистан"},
    {"Thailand", "Таиланд"},
    {"Turkey", "Турция"},
    {"Turkmenistan", "Туркмения"},
    {"United Arab Emirates", "Объединённые Арабские Эмираты"},
    {"Uzbekistan", "Узбекистан"},
    {"Vietnam", "Вьетнам"},
    {"Yemen", "Йемен"},
};

// Continent 3.
constexpr TCountryRow kNorthAmerica[] = {
    {"Unknown", "Неизвестная"},
    {"Anguilla", "Ангилья"},
    {"Antigua and Barbuda", "Антигуа и Барбуда"},
    {"Aruba", "Аруба"},
    {"Bahamas", "Багамские острова"},
    {"Barbados", "Барбадос"},
    {"Belize", "Белиз"},
    {"Bermuda", "Бермудские острова"},
    {"British Virgin Islands", "Британские Виргинские острова"},
    {"Canada", "Канада"},
    {"Cayman Islands", "Каймановы острова"},
    {"Costa Rica", "Коста-Рика"},
    {"Cuba", "Куба"},
    {"Dominica", "Доминика"},
    {"Dominican Republic", "Доминиканская Республика"},
    {"El Salvador", "Сальвадор"},
    {"Greenland", "Гренландия"},
    {"Grenada", "Гренада"},
    {"Guatemala", "Гватемала"},
    {"Haiti", "Гаити"},
    {"Honduras", "Гондурас"},
    {"Jamaica", "Ямайка"},
    {"Martinique", "Мартиника"},
    {"Mexico", "Мексика"},
    {"Montserrat", "Монтсеррат"},
    {"Nicaragua", "Никарагуа"},
    {"Panama", "Панама"},
    {"Puerto Rico", "Пуэрто-Рико"},
    {"Saint Kitts and Nevis", "Сент-Китс и Невис"},
    {"Saint Lucia", "Сент-Люсия"},
    {"Saint Pierre and Miquelon", "Сен-Пьер и Микелон"},
    {"Saint Vincent and the Grenadines", "Сент-Винсент и Гренадины"},
    {"Trinidad and Tobago", "Тринидад и Тобаго"},
    {"Turks and Caicos Islands", "Теркс и Кайкос"},
    {"USA", "США"},
    {"Virgin Islands", "Виргинские острова"},
};

// Continent 4.
constexpr TCountryRow kSouthAmerica[] = {
    {"Unknown", "Неизвестная"},
    {"Argentina", "Аргентина"},
    {"Bolivia", "Боливия"},
    {"Brazil", "Бразилия"},
    {"Chile", "Чили"},
    {"Colombia", "Колумбия"},
    {"Equador", "Эквадор"},
    {"Falkland Islands", "Фолклендские острова"},
    {"Guyana", "Гайана"},
    {"Paraquay", "Парагвай"},
    {"Peru", "Перу"},
    {"South Georgia", "Южная Георгия"},
    {"Suriname", "Суринам"},
    {"Uruquay", "Уругвай"},
    {"Venezuela", "Венесуэла"},
};

// Continent 5.
constexpr TCountryRow kOceania[] = {
    {"Unknown", "Неизвестная"},
    {"American Samoa", "Американское Самоа"},
    {"Australia", "Австралия"},
    {"Cook Islands", "Острова Кука"},
    {"Fiji", "Фиджи"},
    {"French Polynesia", "Французская Полинезия"},
    {"Guam", "Гуам"},
    {"Kiribati", "Кирибати"},
    {"Marshall Islands", "Маршалловы острова"},
    {"Micronesia", "Микронезия"},
    {"Nauru", "Науру"},
    {"New Zealand", "Новая Зеландия"},
    {"Niue", "Ниуэ"},
    {"Norfolk Island", "Остров Норфолк"},
    {"Northern Mariana Islands", "Северные Марианские острова"},
    {"Palau", "Палау"},
    {"Papua New Guinea", "Папуа — Новая Гвинея"},
    {"Pitcairn Islands", "Острова Питкэрн"},
    {"Samoa", "Самоа"},
    {"Solomon Islands", "Соломоновы острова"},
    {"Tonga", "Тонга"},
    {"Tuvalu", "Тувалу"},
    {"Vanuatu", "Вануату"},
    {"Wallis and Futuna", "Уоллис и Футуна"},
};

// Continent 6, the last entry of kRows.
constexpr TCountryRow kAfrica[] = {
    {"Unknown", "Неизвестная"},
    {"Algeria", "Алжир"},
    {"Angola", "Ангола"},
    {"Benin", "Бенин"},
    {"Botswana", "Ботсвана"},
    {"Burkina Faso", "Буркина-Фасо"},
    {"Burundi", "Бурунди"},
    {"Cameroon", "Камерун"},
    {"Cape Verde", "Кабо-Верде"},
    {"Central African Republic", "Центральноафриканская Республика"},
    {"Chad", "Чад"},
    {"Comoros", "Коморские острова"},
    {"Congo Republic", "Республика Конго"},
    {"Congo Democratic Republic", "Демократическая Республика Конго"},
    {"Djibouti", "Джибути"},
    {"Egypt", "Египет"},
    {"Equatorial Guinea", "Экваториальная Гвинея"},
    {"Eritrea", "Эритрея"},
    {"Ethiopia", "Эфиопия"},
    {"Gabon", "Габон"},
    {"Gambia", "Гамбия"},
    {"Ghana", "Гана"},
    {"Guinea", "Гвинея"},
    {"Guinea-Bissau", "Гвинея-Бисау"},
    {"Ivory Coast (Cote Divoire)", "Кот-д'Ивуар"},
    {"Kenya", "Кения"},
    {"Lesotho", "Лесото"},
    {"Liberia", "Либерия"},
    {"Libya", "Ливия"},
    {"Madagascar", "Мадагаскар"},
    {"Malawi", "Малави"},
    {"Mali", "Мали"},
    {"Mauretania", "Мавритания"},
    {"Mauritius", "Маврикий"},
    {"Morocco", "Марокко"},
    {"Mozambique", "Мозамбик"},
    {"Namibia", "Намибия"},
    {"Niger", "Нигер"},
    {"Nigeria", "Нигерия"},
    {"Rwanda", "Руанда"},
    {"Saint Helena", "Остров Святой Елены"},
    {"Sao Tome and Principe", "Сан-Томе и Принсипи"},
    {"Senegal", "Сенегал"},
    {"Seychelles", "Сейшельские острова"},
    {"Sierra Leone", "Сьерра-Леоне"},
    {"Somalia", "Сомали"},
    {"South Africa", "Южно-Африканская Республика"},
    {"Sudan", "Судан"},
    {"Swaziland", "Свазиленд"},
    {"Tanzania", "Танзания"},
    {"Togo", "Того"},
    {"Tunisia", "Тунис"},
    {"Uganda", "Уганда"},
    {"Zambia", "Замбия"},
    {"Zimbabwe", "Зимбабве"},
};

// N is deduced from the array itself, so the bound can never disagree with the table: kEurope has
// 49 rows, so index 48 gives its last row, while 49 or -1 give "Unknown".
template <size_t N>
TCountryNames Row(const TCountryRow (&table)[N], int index) {
  const TCountryRow& row = index >= 0 && static_cast<size_t>(index) < N ? table[index] : table[0];
  // The third text is left empty for every row.
  return {AnsiText(row.English), Utf8ToAnsi(row.Russian), AnsiText()};
}

// Indexed by continent minus one, in the same numbering as the switch in ContinentCountry; a table
// that grows or shrinks changes its count here on its own.
constexpr int kRows[ContinentCount] = {std::size(kEurope),       std::size(kAsia),    std::size(kNorthAmerica),
                                       std::size(kSouthAmerica), std::size(kOceania), std::size(kAfrica)};

}  // namespace

// Thin wrappers, each binding Row to one table.
TCountryNames EuropeCountry(int index) { return Row(kEurope, index); }
TCountryNames AsiaCountry(int index) { return Row(kAsia, index); }
TCountryNames NorthAmericaCountry(int index) { return Row(kNorthAmerica, index); }
TCountryNames SouthAmericaCountry(int index) { return Row(kSouthAmerica, index); }
TCountryNames OceaniaCountry(int index) { return Row(kOceania, index); }
TCountryNames AfricaCountry(int index) { return Row(kAfrica, index); }

// Continent 1 reads kRows[0]. Any other number gives 0 rows, and since a parsed row is never
// negative, CountryCodeKnown then rejects every code of that continent.
int CountryTableRows(int continent) {
  return continent >= 1 && continent <= ContinentCount ? kRows[continent - 1] : 0;
}

// Every continent outside 2..6 lands in the Europe branch, but only continent 1 keeps its index:
// ContinentCountry(9, 5) gives "Unknown", not Europe's row 5.
TCountryNames ContinentCountry(int continent, int index) {
  switch (continent) {
    case 2: return AsiaCountry(index);
    case 3: return NorthAmericaCountry(index);
    case 4: return SouthAmericaCountry(index);
    case 5: return OceaniaCountry(index);
    case 6: return AfricaCountry(index);
    case 1:
    default: return EuropeCountry(continent == 1 ? index : 0);
  }
}

// The length is checked first, so reading code[0] to code[4] stays inside the text. The continent
// digit may still be 0 or 7 to 9 here. Example: "2-010" gives continent 2 and row 0*100 + 1*10 + 0
// = 10.
std::optional<TCountryCode> ReadCountryCode(const AnsiText& code) {
  if (code.size() != 5 || !IsDigit(code[0]) || code[1] != '-') return std::nullopt;
  if (!IsDigit(code[2]) || !IsDigit(code[3]) || !IsDigit(code[4])) return std::nullopt;
  return TCountryCode{code[0] - '0', (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0')};
}

bool CountryCodeKnown(const AnsiText& code) {
  const auto c = ReadCountryCode(code);
  // A malformed code fails on the empty optional before the row is compared.
  return c && c->Row < CountryTableRows(c->Continent);
}

std::optional<TCountryNames> CountryOfCode(const AnsiText& code) {
  if (!CountryCodeKnown(code)) return std::nullopt;
  // Parsed a second time, and dereferenced only because CountryCodeKnown has just confirmed that
  // the parse succeeds.
  const auto c = ReadCountryCode(code);
  return ContinentCountry(c->Continent, c->Row);
}

// Each digit is taken modulo 10, so a value too large still fills exactly five characters:
// continent 3 with row 7 gives "3-007", and continent 1 with row 1234 gives "1-234".
AnsiText MakeCountryCode(int continent, int row) {
  AnsiText code = "0-000";
  code[0] = static_cast<char>('0' + continent % 10);
  code[2] = static_cast<char>('0' + row / 100 % 10);
  code[3] = static_cast<char>('0' + row / 10 % 10);
  code[4] = static_cast<char>('0' + row % 10);
  return code;
}
