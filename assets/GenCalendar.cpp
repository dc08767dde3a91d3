// The calendar library ZorCalendar01: its string table of holiday lines and
// every picture the calendar draws from it: the leaf every picture starts
// from, the twelve signs of the zodiac, the twelve animals of the year and
// one picture for each kind of holiday.
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <set>

#include "assets/GenCommon.h"
#include "assets/GenDecor.h"
#include "base/Calendar.h"

namespace {

const QString kModule = QString::fromLatin1(CalendarLibrary);

// Packs a 0xRRGGBB integer into an opaque colour by shifting out each byte; for example, 0x102030
// gives red 16, green 32 and blue 48. Any bits above the low 24 are dropped by the masks.
QColor Hex(unsigned v) { return QColor((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// Pairs a picture with a painter that draws on it. Every picture in this file is drawn through one
// of these and handed out through Done().
struct TPaint {
  // Declared before the painter on purpose: members are built in declaration order, so the image
  // exists before the painter starts on it.
  QImage image;
  QPainter p;
  // Antialiasing is turned on once here, so every shape drawn through this helper gets smooth
  // edges without each picture asking for it.
  TPaint(int w, int h) : image(NewPicture(w, h)), p(&image) { p.setRenderHint(QPainter::Antialiasing); }
  // Call once, after all drawing is finished: it ends the painter and returns a copy in ARGB32,
  // whatever format the fresh picture had.
  QImage Done() {
    // The painter is ended before the conversion so that every drawing step is finished on the
    // image before it is copied.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
  }
};

// Every calendar picture is saved under the calendar module, so callers give only the picture
// name.
void Save(const std::string& name, const QImage& image) { SavePng(kModule, name, image); }

// ---- The holiday lines ----------------------------------------------------------------
// Key, code, picture, then the texts: Russian, English, German, French,
// Spanish. "WLD" marks a day kept around the world (no country in the hint).
struct THoliday {
  // Ten characters long. StringTable rejects any other length, because each field of a line is
  // read at a fixed character position.
  const char* Key;
  // Exactly three characters, checked in StringTable.
  const char* Who;
  // Picture name, exactly nine characters. Several lines may share one picture; the picture job
  // saves each distinct name only once.
  const char* Res;
  // The five texts, each one ended by '#', so the field also ends with '#'.
  const char* Texts;
};

// Keys come in three shapes: a day and month with a year, a "pasha." key and a "****" key.
// Duplicate keys, such as the two "****l.2.05" lines, are kept as separate lines.
constexpr THoliday kHolidays[] = {
    {"01.01.0000", "WLD", "H_NEWYEAR", "Новый год#New Year#Neujahr#Nouvel An#Año Nuevo#"},
    {"06.01.0000", "KAT", "H_CANDLES", "Богоявление#Epiphany#Heilige Drei Könige#Épiphanie#Día de Reyes#"},
    {"07.01.0000", "PRA", "H_CHRISTM", "Рождество Христово#Orthodox Christmas#Orthodoxes Weihnachten#Noël orthodoxe#Navidad ortodoxa#"},
    {"19.01.0000", "PRA", "H_CHURCH0", "Крещение Господне#Theophany#Theophanie#Théophanie#Teofanía#"},
    {"25.01.0000", "RUS", "H_BOOKS00", "Татьянин день#Students' Day#Tag der Studenten#Journée des étudiants#Día de los estudiantes#"},
    {"14.02.0000", "WLD", "H_HEARTS0", "День святого Валентина#Valentine's Day#Valentinstag#Saint-Valentin#San Valentín#"},
    {"23.02.0000", "RUS", "H_REDSTAR", "День защитника Отечества#Defender of the Fatherland Day#Tag des Verteidigers des Vaterlandes#Jour du défenseur de la patrie#Día del Defensor de la Patria#"},
    {"08.03.0000", "WLD", "H_FLOWERS", "Международный женский день#International Women's Day#Internationaler Frauentag#Journée internationale des femmes#Día Internacional de la Mujer#"},
    {"17.03.0000", "IRL", "H_SHAMROK", "День святого Патрика#Saint Patrick's Day#St. Patrick's Day#Saint-Patrick#Día de San Patricio#"},
    {"01.04.0000", "WLD", "H_JESTER0", "День смеха#April Fools' Day#Aprilscherz#Poisson d'avril#Día de las bromas de abril#"},
    {"12.04.1961", "RUS", "H_ROCKET0", "День космонавтики#Cosmonautics Day#Tag der Kosmonautik#Journée de la cosmonautique#Día de la Cosmonáutica#"},
    {"23.04.0000", "ENG", "H_FLAGGBR", "День святого Георгия#Saint George's Day#Georgstag#Saint-Georges#Día de San Jorge#"},
    {"01.05.0000", "WLD", "H_FLOWERS", "Праздник Весны и Труда#Labour Day#Tag der Arbeit#Fête du Travail#Día del Trabajo#"},
    {"09.05.1945", "RUS", "H_REDSTAR", "День Победы#Victory Day#Tag des Sieges#Jour de la Victoire#Día de la Victoria#"},
    {"24.05.0000", "RUS", "H_BOOKS00", "День славянской письменности и культуры#Day of Slavonic Letters and Culture#Tag des slawischen Schrifttums und der Kultur#Journée de l'écriture et de la culture slaves#Día de la escritura y la cultura eslavas#"},
    {"01.06.0000", "WLD", "H_BALLOON", "Международный день защиты детей#International Children's Day#Internationaler Kindertag#Journée internationale de l'enfance#Día Internacional del Niño#"},
    {"12.06.1990", "RUS", "H_FLAGRUS", "День России#Russia Day#Tag Russlands#Jour de la Russie#Día de Rusia#"},
    {"24.06.0000", "KAT", "H_FIREWRK", "День святого Иоанна#Saint John's Day#Johannistag#Saint-Jean#San Juan#"},
    {"04.07.1776", "USA", "H_FLAGUSA", "День независимости США#Independence Day#Unabhängigkeitstag#Fête de l'Indépendance américaine#Día de la Independencia#"},
    {"14.07.1789", "FRA", "H_FLAGFRA", "День взятия Бастилии#Bastille Day#Sturm auf die Bastille#Fête nationale#Toma de la Bastilla#"},
    {"15.08.0000", "KAT", "H_CHURCH0", "Успение Девы Марии#Assumption of Mary#Mariä Himmelfahrt#Assomption#Asunción de María#"},
    {"22.08.0000", "RUS", "H_FLAGRUS", "День Государственного флага#Day of the Russian Flag#Tag der russischen Flagge#Jour du drapeau russe#Día de la bandera rusa#"},
    {"28.08.0000", "PRA", "H_CHURCH0", "Успение Пресвятой Богородицы#Dormition of the Mother of God#Mariä Entschlafung#Dormition de la Mère de Dieu#Dormición de la Madre de Dios#"},
    {"01.09.0000", "RUS", "H_BOOKS00", "День знаний#Knowledge Day#Tag des Wissens#Journée du savoir#Día del Conocimiento#"},
    {"13.09.0000", "RUS", "H_COMPUTE", "День программиста#Programmers' Day#Tag des Programmierers#Journée des programmeurs#Día del Programador#"},
    {"03.10.1990", "DEU", "H_FLAGDEU", "День германского единства#German Unity Day#Tag der Deutschen Einheit#Jour de l'unité allemande#Día de la Unidad Alemana#"},
    {"12.10.0000", "ISP", "H_FLAGESP", "Национальный праздник Испании#National Day of Spain#Spanischer Nationalfeiertag#Fête nationale espagnole#Fiesta Nacional de España#"},
    {"31.10.0000", "USA", "H_PUMPKIN", "Хэллоуин#Halloween#Halloween#Halloween#Halloween#"},
    {"01.11.0000", "KAT", "H_CANDLES", "День всех святых#All Saints' Day#Allerheiligen#Toussaint#Día de Todos los Santos#"},
    {"04.11.0000", "RUS", "H_FLAGRUS", "День народного единства#Unity Day#Tag der Einheit des Volkes#Jour de l'unité nationale#Día de la Unidad Popular#"},
    {"05.11.0000", "ENG", "H_FIREWRK", "Ночь Гая Фокса#Guy Fawkes Night#Guy-Fawkes-Nacht#Nuit de Guy Fawkes#Noche de Guy Fawkes#"},
    {"06.12.1978", "ISP", "H_BOOKS00", "День Конституции Испании#Constitution Day of Spain#Tag der spanischen Verfassung#Jour de la Constitution espagnole#Día de la Constitución#"},
    {"12.12.1993", "RUS", "H_BOOKS00", "День Конституции России#Constitution Day of Russia#Tag der Verfassung Russlands#Jour de la Constitution russe#Día de la Constitución de Rusia#"},
    {"25.12.0000", "KAT", "H_CHRISTM", "Рождество#Christmas#Weihnachten#Noël#Navidad#"},
    {"26.12.0000", "ENG", "H_GIFTBOX", "День подарков#Boxing Day#Zweiter Weihnachtsfeiertag#Lendemain de Noël#San Esteban#"},
    {"31.12.0000", "WLD", "H_FIREWRK", "Канун Нового года#New Year's Eve#Silvester#Saint-Sylvestre#Nochevieja#"},
    {"pasha.p-49", "PRA", "H_PANCAKE", "Прощёное воскресенье, Масленица#Forgiveness Sunday, Maslenitsa#Vergebungssonntag, Butterwoche#Dimanche du pardon, Maslenitsa#Domingo del Perdón, Maslenitsa#"},
    {"pasha.p-07", "PRA", "H_CHURCH0", "Вход Господень в Иерусалим#Palm Sunday#Palmsonntag#Dimanche des Rameaux#Domingo de Ramos#"},
    {"pasha.p000", "PRA", "H_KULICH0", "Пасха#Orthodox Easter#Orthodoxes Osterfest#Pâques orthodoxes#Pascua ortodoxa#"},
    {"pasha.p+49", "PRA", "H_CHURCH0", "Троица#Trinity Sunday#Dreifaltigkeitsfest#Fête de la Trinité#Domingo de la Trinidad#"},
    {"pasha.k-47", "KAT", "H_JESTER0", "Карнавальный вторник#Shrove Tuesday#Fastnacht#Mardi gras#Martes de Carnaval#"},
    {"pasha.k-02", "KAT", "H_CANDLES", "Страстная пятница#Good Friday#Karfreitag#Vendredi saint#Viernes Santo#"},
    {"pasha.k000", "KAT", "H_EASTEGG", "Католическая Пасха#Easter#Ostern#Pâques#Pascua#"},
    {"pasha.k+01", "DEU", "H_EASTEGG", "Пасхальный понедельник#Easter Monday#Ostermontag#Lundi de Pâques#Lunes de Pascua#"},
    {"pasha.k+39", "KAT", "H_CHURCH0", "Вознесение Господне#Ascension Day#Christi Himmelfahrt#Ascension#Ascensión#"},
    {"pasha.k+49", "KAT", "H_CHURCH0", "Пятидесятница#Pentecost#Pfingsten#Pentecôte#Pentecostés#"},
    {"****2.1.05", "USA", "H_FLOWERS", "День матери#Mother's Day#Muttertag#Fête des mères#Día de la Madre#"},
    {"****l.2.05", "USA", "H_FLAGUSA", "День памяти павших#Memorial Day#Memorial Day#Memorial Day#Día de los Caídos#"},
    {"****l.2.05", "ENG", "H_FLAGGBR", "Весенний банковский выходной#Spring Bank Holiday#Frühlingsfeiertag#Jour férié de printemps#Festivo bancario de primavera#"},
    {"****3.1.06", "USA", "H_GIFTBOX", "День отца#Father's Day#Vatertag#Fête des pères#Día del Padre#"},
    {"****1.2.09", "USA", "H_FLAGUSA", "День труда#Labor Day#Tag der Arbeit#Fête du Travail#Día del Trabajo#"},
    {"****1.1.10", "DEU", "H_AUTLEAF", "Праздник урожая#Harvest Festival#Erntedankfest#Fête des moissons#Fiesta de la cosecha#"},
    {"****4.5.11", "USA", "H_AUTLEAF", "День благодарения#Thanksgiving Day#Thanksgiving#Action de grâce#Día de Acción de Gracias#"},
};

// The string table: string 0 the number of lines, then one line each, every
// field at its character position.
QByteArray StringTable() {
  // The first line holds the number of holiday lines, taken from the array itself, so it always
  // matches the lines that follow.
  QString table = QString::number(std::size(kHolidays)) + QLatin1Char('\n');
  for (const THoliday& h : kHolidays) {
    // Keys are turned into text as UTF-8 and the code and picture name as Latin-1. All three are
    // ASCII here, so their lengths in characters equal their lengths in bytes.
    const QString key = QString::fromUtf8(h.Key), who = QString::fromLatin1(h.Who), res = QString::fromLatin1(h.Res);
    // Enforces fixed positions: key at characters 0 to 9, code at 11 to 13, picture name at 15 to
    // 23 and the texts from 25 on, each field followed by one space. For example, "01.01.0000 WLD
    // H_NEWYEAR Новый год#...". A nine-letter name is why short picture names are padded with
    // zeros, as in H_BOOKS00.
    if (key.size() != 10 || who.size() != 3 || res.size() != 9)
      Fail(QStringLiteral("holiday line with a field out of place: ") + key + QLatin1Char(' ') + res);
    // Each line ends with a newline, including the last one.
    table += key + QLatin1Char(' ') + who + QLatin1Char(' ') + res + QLatin1Char(' ') + QString::fromUtf8(h.Texts) +
             QLatin1Char('\n');
  }
  // The whole table is encoded as UTF-8, so the Cyrillic and accented texts keep their characters.
  return table.toUtf8();
}

// ---- The pictures -----------------------------------------------------------------------

// The leaf of a tear-off calendar: a red head with two rings, a cream page.
QImage BaseLeaf() {
  // All sizes below are in pixels of a 60 by 100 picture.
  TPaint t(60, 100);
  QPainter& p = t.p;
  p.setPen(Qt::NoPen);
  // A translucent shadow, drawn first and offset 1.5 pixels right and down from the page, so only
  // its right and bottom edges show past the page.
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRoundedRect(QRectF(3, 6, 56, 93), 5, 5);
  p.setBrush(Hex(0xFFFBEE));
  p.setPen(QPen(Hex(0x9E8E6A), 1));
  // The cream page with a thin brown outline, at the same size as the shadow.
  p.drawRoundedRect(QRectF(1.5, 4.5, 56, 93), 5, 5);
  QPainterPath head;
  // A rounded strip and a plain rectangle over its lower half are combined. This keeps the top
  // corners rounded but makes the bottom edge of the head square where it meets the page.
  head.addRoundedRect(QRectF(1.5, 4.5, 56, 15), 5, 5);
  head.addRect(QRectF(1.5, 12, 56, 7.5));
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xC62828));
  // simplified() merges the two overlapping shapes into one outline, so the head fills as a single
  // region with no inner seam.
  p.drawPath(head.simplified());
  // The two rings sit at x 16 and 43, mirrored about the page's centre at about 29.5.
  for (double x : {16.0, 43.0}) {
    p.setBrush(Hex(0x5D4037));
    // A dark hole in the head at y 12, drawn with no outline because the pen is NoPen at this
    // point in every pass.
    p.drawEllipse(QPointF(x, 12), 2.5, 2.5);
    p.setPen(QPen(Hex(0xB0B0B0), 2));
    p.setBrush(Qt::NoBrush);
    // Qt gives angles in sixteenths of a degree. An arc from 0 through 180*16 is the upper half of
    // the 6 by 12 ellipse, a wire loop that rises from y 7 to y 1 above the head.
    p.drawArc(QRectF(x - 3, 1, 6, 12), 0, 180 * 16);
    // The pen is reset to NoPen here so that the next hole again has no outline. The brush is set
    // again at the top of each pass.
    p.setPen(Qt::NoPen);
  }
  return t.Done();
}

// A sign of the zodiac: its symbol on a disc in the colour of its element.
QImage ZodiacSign(int sign) {
  // Indexed by sign % 4, so the signs cycle through these four colours. For example, sign 5 gives
  // 5 % 4 = 1, the second colour.
  static constexpr unsigned kElement[4] = {0xD84315, 0x558B2F, 0xF9A825, 0x1565C0};  // fire, earth, air, water
  TPaint t(26, 26);
  // The gradient's centre is up and to the left of the disc's centre at (13, 13), and the colour
  // there is lightened by 40 percent. This gives the disc a lit, rounded look.
  QRadialGradient g(QPointF(10, 9), 16);
  g.setColorAt(0, Hex(kElement[sign % 4]).lighter(140));
  g.setColorAt(1, Hex(kElement[sign % 4]));
  t.p.setBrush(g);
  t.p.setPen(QPen(Hex(0x8D6E63), 1));
  // A 24-pixel disc with a one-pixel inset, so the 1-pixel outline stays inside the 26-pixel
  // picture.
  t.p.drawEllipse(QRectF(1, 1, 24, 24));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(16);
  t.p.setFont(font);
  t.p.setPen(Qt::white);
  // Each sign from 0 to 11 takes the next code point up from 0x2648, drawn as white text centred
  // over the whole picture.
  t.p.drawText(QRectF(0, 0, 26, 26), Qt::AlignCenter, QString(QChar(0x2648 + sign)));
  return t.Done();
}

// Each eye is a white disc of radius r+1 with a dark pupil of radius r on it. Both whites are
// drawn before both pupils. Passing the same x twice, as the horse and rooster do, gives one eye.
// The painter is left with no pen and the dark brush, and later steps that draw right after this
// inherit that state.
void Eyes(QPainter& p, double x1, double x2, double y, double r = 2.2) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (double x : {x1, x2}) p.drawEllipse(QPointF(x, y), r + 1, r + 1);
  p.setBrush(Hex(0x212121));
  for (double x : {x1, x2}) p.drawEllipse(QPointF(x, y), r, r);
}

// Fills with the given colour and outlines in the same colour darkened by a factor of 1.7, then
// runs the draw steps. The pen and brush stay set afterwards, so any drawing after this call that
// does not set its own keeps that outline.
void Shape(QPainter& p, const QColor& fill, const std::function<void()>& draw) {
  p.setPen(QPen(fill.darker(170), 1.2));
  p.setBrush(fill);
  draw();
}

// The animal of a year on a red medallion with a gold ring.
QImage Animal(int animal) {
  // Every animal is drawn on a 54 by 66 picture. The medallion is centred at (27, 33) with a
  // radius of 25 and a 3-pixel ring, so it spans 0.5 to 53.5 across and fits the width.
  TPaint t(54, 66);
  QPainter& p = t.p;
  // The red gradient is centred up and to the left of the medallion's centre, fading from a
  // lighter to a darker red toward the edge.
  QRadialGradient g(QPointF(22, 26), 30);
  g.setColorAt(0, Hex(0xE53935));
  g.setColorAt(1, Hex(0x8E0000));
  p.setBrush(g);
  p.setPen(QPen(Hex(0xE3B94F), 3));
  p.drawEllipse(QPointF(27, 33), 25, 25);
  // Each animal is drawn around this point, 2 pixels below the medallion's centre. In each case,
  // the parts drawn first are partly covered by the ones drawn after them, such as ears under
  // heads and horns under faces.
  const double cx = 27, cy = 35;
  // Values 0 to 10 each pick an animal. The default branch draws the pig for 11 and for any other
  // value.
  switch (animal) {
    case 0:  // rat
      Shape(p, Hex(0x9E9E9E), [&] {
        // The ears are drawn before the head in the same Shape call, so the head covers their
        // inner halves.
        p.drawEllipse(QPointF(cx - 11, cy - 10), 7, 7);
        p.drawEllipse(QPointF(cx + 11, cy - 10), 7, 7);
        p.drawEllipse(QPointF(cx, cy), 13, 11);
        QPolygonF nose;
        nose << QPointF(cx - 7, cy + 4) << QPointF(cx + 7, cy + 4) << QPointF(cx, cy + 15);
        p.drawPolygon(nose);
      });
      // Only the brush changes here, so the nose tip keeps the grey outline left by the Shape
      // call.
      p.setBrush(Hex(0xF48FB1));
      p.drawEllipse(QPointF(cx, cy + 14), 2.5, 2);
      Eyes(p, cx - 5, cx + 5, cy - 1, 1.8);
      break;
    case 1:  // ox
      Shape(p, Hex(0xF5F5F5), [&] {
        // The two horns are flat ellipses sticking out on both sides at the top of the head. The
        // head is drawn next and covers their inner ends.
        p.drawEllipse(QRectF(cx - 21, cy - 16, 12, 6));
        p.drawEllipse(QRectF(cx + 9, cy - 16, 12, 6));
      });
      Shape(p, Hex(0x795548), [&] { p.drawRoundedRect(QRectF(cx - 12, cy - 14, 24, 26), 9, 9); });
      Shape(p, Hex(0xD7B49E), [&] { p.drawEllipse(QRectF(cx - 10, cy + 2, 20, 12)); });
      // The nostrils are drawn with the muzzle's outline pen, which is still set.
      p.setBrush(Hex(0x3E2723));
      p.drawEllipse(QPointF(cx - 4, cy + 8), 1.6, 1.6);
      p.drawEllipse(QPointF(cx + 4, cy + 8), 1.6, 1.6);
      Eyes(p, cx - 5, cx + 5, cy - 6);
      break;
    case 2:  // tiger
      Shape(p, Hex(0xFB8C00), [&] {
        p.drawEllipse(QPointF(cx - 11, cy - 11), 5, 5);
        p.drawEllipse(QPointF(cx + 11, cy - 11), 5, 5);
        p.drawEllipse(QPointF(cx, cy), 15, 13);
      });
      // Black round-capped stripes are drawn over the finished head: three short ones on the
      // forehead and one on each cheek.
      p.setPen(QPen(Hex(0x212121), 2, Qt::SolidLine, Qt::RoundCap));
      for (double dx : {-5.0, 0.0, 5.0}) p.drawLine(QPointF(cx + dx, cy - 12), QPointF(cx + dx, cy - 7));
      p.drawLine(QPointF(cx - 15, cy), QPointF(cx - 9, cy + 1));
      p.drawLine(QPointF(cx + 15, cy), QPointF(cx + 9, cy + 1));
      // The muzzle is drawn after the stripes, so it covers the inner ends of the cheek stripes.
      Shape(p, Hex(0xFFF3E0), [&] { p.drawEllipse(QRectF(cx - 7, cy + 2, 14, 9)); });
      p.setBrush(Hex(0x212121));
      p.drawEllipse(QPointF(cx, cy + 3), 2.2, 1.6);
      Eyes(p, cx - 6, cx + 6, cy - 3, 2);
      break;
    case 3:  // rabbit
      Shape(p, Hex(0xEEEEEE), [&] {
        // Each ear is 22 pixels tall and rises from about 6 to 28 pixels above cy, past the top of
        // the head.
        p.drawEllipse(QRectF(cx - 10, cy - 28, 7, 22));
        p.drawEllipse(QRectF(cx + 3, cy - 28, 7, 22));
        p.drawEllipse(QPointF(cx, cy + 2), 13, 12);
      });
      p.setBrush(Hex(0xF8BBD0));
      // The inner ears and the nose are drawn with no outline, so they sit as flat pink on the
      // white shapes.
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(cx - 8, cy - 25, 3, 16));
      p.drawEllipse(QRectF(cx + 5, cy - 25, 3, 16));
      p.drawEllipse(QPointF(cx, cy + 6), 2.5, 2);
      Eyes(p, cx - 5, cx + 5, cy, 2);
      break;
    case 4:  // dragon
      Shape(p, Hex(0xFFD54F), [&] {
        QPolygonF horn1, horn2;
        // Each horn is a triangle that leans outward, with its tip 24 pixels above cy. The head
        // drawn next covers its base.
        horn1 << QPointF(cx - 10, cy - 8) << QPointF(cx - 16, cy - 24) << QPointF(cx - 4, cy - 11);
        horn2 << QPointF(cx + 10, cy - 8) << QPointF(cx + 16, cy - 24) << QPointF(cx + 4, cy - 11);
        p.drawPolygon(horn1);
        p.drawPolygon(horn2);
      });
      Shape(p, Hex(0x43A047), [&] {
        p.drawEllipse(QPointF(cx, cy - 2), 13, 11);
        // A rounded snout is joined under the round head. Both are in one Shape call, so they
        // share one fill and outline.
        p.drawRoundedRect(QRectF(cx - 10, cy + 2, 20, 13), 6, 6);
      });
      p.setBrush(Hex(0x1B5E20));
      p.drawEllipse(QPointF(cx - 4, cy + 9), 1.5, 1.5);
      p.drawEllipse(QPointF(cx + 4, cy + 9), 1.5, 1.5);
      Eyes(p, cx - 6, cx + 6, cy - 4, 2.2);
      break;
    case 5: {  // snake
      // The body is one S-shaped path of two cubic curves, from the lower left up to the neck at
      // (cx+8, cy-8).
      QPainterPath body;
      body.moveTo(cx - 18, cy + 14);
      body.cubicTo(cx - 8, cy + 24, cx - 2, cy + 2, cx + 6, cy + 10);
      body.cubicTo(cx + 14, cy + 18, cx + 18, cy, cx + 8, cy - 8);
      p.setPen(QPen(Hex(0x2E7D32), 8, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawPath(body);
      // The same path is stroked twice: first as a thick dark line, then as a thin lighter dotted
      // line along its middle to show a pattern.
      p.setPen(QPen(Hex(0x81C784), 3, Qt::DotLine, Qt::RoundCap));
      p.drawPath(body);
      // The head is drawn after the body, so it covers the body's end at the neck.
      Shape(p, Hex(0x2E7D32), [&] { p.drawEllipse(QPointF(cx + 6, cy - 12), 9, 7); });
      p.setPen(QPen(Hex(0xD50000), 1.4));
      // The tongue runs left from the head and splits at (cx-8, cy-12) into two short lines,
      // making a fork.
      p.drawLine(QPointF(cx - 2, cy - 12), QPointF(cx - 8, cy - 12));
      p.drawLine(QPointF(cx - 8, cy - 12), QPointF(cx - 10, cy - 14));
      p.drawLine(QPointF(cx - 8, cy - 12), QPointF(cx - 10, cy - 10));
      Eyes(p, cx + 4, cx + 9, cy - 14, 1.5);
      break;
    }
    case 6:  // horse
      Shape(p, Hex(0x8D6E63), [&] {
        QPolygonF ear;
        ear << QPointF(cx - 2, cy - 12) << QPointF(cx + 2, cy - 24) << QPointF(cx + 6, cy - 12);
        p.drawPolygon(ear);
        // save() and restore() limit the 25-degree tilt to the face, so the mane line and eye
        // after it are drawn upright.
        p.save();
        p.translate(cx, cy);
        p.rotate(-25);
        // A rounded rectangle laid out around the moved origin, so the tilt turns it about the
        // point (cx, cy).
        p.drawRoundedRect(QRectF(-8, -14, 16, 32), 8, 8);
        p.restore();
      });
      // A thick dark line along the back of the tilted face is the mane.
      p.setPen(QPen(Hex(0x3E2723), 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(cx + 8, cy - 12), QPointF(cx + 14, cy + 6));
      p.setPen(Qt::NoPen);
      p.setBrush(Hex(0x3E2723));
      p.drawEllipse(QPointF(cx - 8, cy + 12), 1.8, 1.8);
      Eyes(p, cx + 1, cx + 1, cy - 6, 2);
      break;
    case 7:  // goat
      p.setPen(QPen(Hex(0x757575), 3.5, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // The two horns are open arcs, drawn before the head with no brush so that only their curves
      // show and the head covers their lower ends.
      p.drawArc(QRectF(cx - 20, cy - 24, 16, 20), 30 * 16, 150 * 16);
      p.drawArc(QRectF(cx + 4, cy - 24, 16, 20), 0, 150 * 16);
      Shape(p, Hex(0xFAFAFA), [&] {
        p.drawEllipse(QRectF(cx - 11, cy - 13, 22, 28));
        QPolygonF beard;
        // The beard triangle hangs from cy+12 to cy+22, past the bottom of the head.
        beard << QPointF(cx - 4, cy + 12) << QPointF(cx + 4, cy + 12) << QPointF(cx, cy + 22);
        p.drawPolygon(beard);
      });
      Eyes(p, cx - 5, cx + 5, cy - 3, 1.8);
      break;
    case 8:  // monkey
      Shape(p, Hex(0x6D4C41), [&] {
        p.drawEllipse(QPointF(cx - 14, cy), 6, 6);
        p.drawEllipse(QPointF(cx + 14, cy), 6, 6);
        p.drawEllipse(QPointF(cx, cy), 13, 14);
      });
      Shape(p, Hex(0xFFCC80), [&] {
        // Two light patches around the eyes and one over the muzzle are laid on the brown face.
        p.drawEllipse(QRectF(cx - 10, cy - 8, 10, 12));
        p.drawEllipse(QRectF(cx, cy - 8, 10, 12));
        p.drawEllipse(QRectF(cx - 9, cy + 1, 18, 11));
      });
      p.setPen(QPen(Hex(0x4E342E), 1.2));
      // An arc from 200 to 340 degrees is the lower part of the ellipse, which reads as a smile.
      p.drawArc(QRectF(cx - 5, cy + 3, 10, 6), 200 * 16, 140 * 16);
      Eyes(p, cx - 5, cx + 5, cy - 3, 1.8);
      break;
    case 9:  // rooster
      Shape(p, Hex(0xE53935), [&] {
        // Three lobes of the comb in a row above the head, and a wattle below it. The head is
        // drawn next and covers their inner edges.
        for (double dx : {-6.0, 0.0, 6.0}) p.drawEllipse(QPointF(cx + dx, cy - 15), 4.5, 5);
        p.drawEllipse(QRectF(cx + 2, cy + 4, 6, 10));
      });
      Shape(p, Hex(0xFFFFFF), [&] { p.drawEllipse(QPointF(cx, cy), 13, 12); });
      Shape(p, Hex(0xFFB300), [&] {
        QPolygonF beak;
        // The beak is a triangle pointing left from the head, so the bird is seen from the side
        // with a single eye.
        beak << QPointF(cx - 2, cy - 1) << QPointF(cx - 2, cy + 5) << QPointF(cx - 12, cy + 2);
        p.drawPolygon(beak);
      });
      Eyes(p, cx + 3, cx + 3, cy - 4, 2);
      break;
    case 10:  // dog
      Shape(p, Hex(0xD7A86E), [&] { p.drawEllipse(QPointF(cx, cy), 13, 13); });
      Shape(p, Hex(0x5D4037), [&] {
        // The floppy ears are drawn after the head, so they lie over its sides.
        p.drawEllipse(QRectF(cx - 19, cy - 10, 9, 20));
        p.drawEllipse(QRectF(cx + 10, cy - 10, 9, 20));
      });
      Shape(p, Hex(0xFFF3E0), [&] { p.drawEllipse(QRectF(cx - 7, cy + 1, 14, 10)); });
      p.setBrush(Hex(0x212121));
      // The nose is drawn with the muzzle's outline pen.
      p.drawEllipse(QPointF(cx, cy + 3), 3, 2.2);
      p.setBrush(Hex(0xEF5350));
      // The tongue is drawn with no outline, below the nose at cy+8 to cy+14.
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(cx - 2, cy + 8, 4, 6));
      Eyes(p, cx - 5, cx + 5, cy - 4, 2);
      break;
    default:  // pig
      Shape(p, Hex(0xF48FB1), [&] {
        QPolygonF ear1, ear2;
        ear1 << QPointF(cx - 13, cy - 5) << QPointF(cx - 14, cy - 19) << QPointF(cx - 4, cy - 12);
        ear2 << QPointF(cx + 13, cy - 5) << QPointF(cx + 14, cy - 19) << QPointF(cx + 4, cy - 12);
        p.drawPolygon(ear1);
        p.drawPolygon(ear2);
        p.drawEllipse(QPointF(cx, cy), 14, 13);
      });
      Shape(p, Hex(0xF06292), [&] { p.drawEllipse(QRectF(cx - 7, cy + 1, 14, 9)); });
      p.setBrush(Hex(0x880E4F));
      // The two nostrils are drawn with the snout's outline pen.
      p.drawEllipse(QPointF(cx - 3, cy + 5.5), 1.5, 2);
      p.drawEllipse(QPointF(cx + 3, cy + 5.5), 1.5, 2);
      Eyes(p, cx - 6, cx + 6, cy - 4, 1.8);
      break;
  }
  return t.Done();
}

// A flag of stripes: horizontal (or vertical) bands, waving a little.
QImage StripedFlag(std::initializer_list<unsigned> bands, bool vertical) {
  // Each flag is drawn on a 54 by 66 picture. The brown pole runs from y 8 to y 62 at x 5. The
  // cloth area starts at x 6, just right of the pole, and is 44 by 30.
  TPaint t(54, 66);
  QPainter& p = t.p;
  p.setPen(QPen(Hex(0x5D4037), 2.5));
  p.drawLine(QPointF(5, 8), QPointF(5, 62));
  const QRectF area(6, 12, 44, 30);
  // The bands share the cloth equally and are laid out in list order, top to bottom or left to
  // right.
  const int n = static_cast<int>(bands.size());
  int i = 0;
  p.setPen(Qt::NoPen);
  for (unsigned c : bands) {
    p.setBrush(Hex(c));
    // Band i starts at i/n of the cloth. For example, with n = 3 horizontal bands, band 1 starts
    // at y = 12 + 30*1/3 = 22. Each band is 0.5 pixel longer than its share, so neighbouring bands
    // overlap and no seam shows between them.
    p.drawRect(vertical ? QRectF(area.x() + area.width() * i / n, area.y(), area.width() / n + 0.5, area.height())
                        : QRectF(area.x(), area.y() + area.height() * i / n, area.width(), area.height() / n + 0.5));
    ++i;
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  // A thin translucent border is drawn over the finished bands so the light ones stand out from
  // the page.
  p.drawRect(area);
  return t.Done();
}

QImage FlagOf(const std::string& name) {
  if (name == "H_FLAGRUS") return StripedFlag({0xFFFFFF, 0x1C57A5, 0xD52B1E}, false);
  if (name == "H_FLAGDEU") return StripedFlag({0x000000, 0xDD0000, 0xFFCE00}, false);
  if (name == "H_FLAGFRA") return StripedFlag({0x002395, 0xFFFFFF, 0xED2939}, true);
  // Four bands with the middle two the same colour give a middle band twice as tall as each outer
  // one, half of the cloth.
  if (name == "H_FLAGESP") return StripedFlag({0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B}, false);
  if (name == "H_FLAGUSA") {
    // Seven bands of 30/7, or about 4.3 pixels each, with red first and last.
    QImage flag = StripedFlag({0xB22234, 0xFFFFFF, 0xB22234, 0xFFFFFF, 0xB22234, 0xFFFFFF, 0xB22234}, false);
    // This painter draws on the finished flag; the striped picture has already been turned into
    // ARGB32 by Done().
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    // The canton is 20 by 17 pixels in the top-left corner of the cloth. It covers about four of
    // the seven stripes, since 17 / 4.3 is about 4.
    p.fillRect(QRectF(6, 12, 20, 17), Hex(0x3C3B6E));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) p.drawEllipse(QPointF(9 + c * 4.5, 15 + r * 5), 1, 1);
    return flag;
  }
  // The cross of Saint George, white with a red cross.
  QImage flag = StripedFlag({0xFFFFFF}, false);
  // Any flag name not matched above, including H_FLAGGBR, reaches this branch.
  QPainter p(&flag);
  // Both bars are 8 pixels wide and centred on the cloth. The vertical bar spans x 24 to 32 around
  // the cloth's centre at 28. The horizontal bar spans y 23 to 31 around the centre at 27.
  p.fillRect(QRectF(24, 12, 8, 30), Hex(0xCE1124));
  p.fillRect(QRectF(6, 23, 44, 8), Hex(0xCE1124));
  return flag;
}

QImage Holiday(const std::string& name) {
  // A prefix test: rfind from position 0 can only match at the start. So every name that begins
  // with "H_FLAG" goes to FlagOf.
  if (name.rfind("H_FLAG", 0) == 0) return FlagOf(name);
  TPaint t(54, 66);
  QPainter& p = t.p;
  // Draws a star outline path in the given colour, outlined in the same colour darkened by a
  // factor of 1.5.
  const auto star = [&](QPointF c, double r, const QColor& fill) {
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawPath(StarPath(c, r));
  };
  // The two names share one drawing. The only difference in this code is the star's fill colour.
  if (name == "H_NEWYEAR" || name == "H_CHRISTM") {
    // A fir tree with baubles and a star, and for Christmas a candle glow.
    Shape(p, Hex(0x2E7D32), [&] {
      // Tier k has its apex at y 10+12k and its base at y 30+13k, with the base widened by 2k on
      // each side. For example, tier 2 runs from y 34 to y 56 and spans x 5 to 49, and the trunk
      // starts just where it ends.
      for (int k = 0; k < 3; ++k) {
        QPolygonF tier;
        tier << QPointF(27, 10 + k * 12) << QPointF(9 - k * 2, 30 + k * 13) << QPointF(45 + k * 2, 30 + k * 13);
        p.drawPolygon(tier);
      }
    });
    Shape(p, Hex(0x6D4C41), [&] { p.drawRect(QRectF(23, 56, 8, 8)); });
    const unsigned baubles[] = {0xE53935, 0x1E88E5, 0xFDD835, 0xAB47BC, 0xFB8C00};
    const QPointF at[] = {{22, 26}, {33, 33}, {18, 44}, {36, 48}, {27, 40}};
    // Each bauble's draw step captures k by reference. This is safe because Shape calls it at
    // once, within the same pass of the loop.
    for (int k = 0; k < 5; ++k) Shape(p, Hex(baubles[k]), [&] { p.drawEllipse(at[k], 2.6, 2.6); });
    star(QPointF(27, 9), 7, Hex(name == "H_NEWYEAR" ? 0xFDD835 : 0xFFFFFF));
  } else if (name == "H_CANDLES") {
    for (int k = 0; k < 3; ++k) {
      // The candles stand at x 12, 27 and 42. The middle one (k == 1) has its top at 18 instead of
      // 26, so it is 8 pixels taller. Each candle runs down to y 60.
      const double x = 12 + k * 15, top = 26 + (k == 1 ? -8 : 0);
      Shape(p, Hex(0xFFF8E1), [&] { p.drawRect(QRectF(x - 4, top, 8, 60 - top)); });
      // A radial glow that fades to fully transparent at its edge, centred 7 pixels above the
      // candle, with a solid orange flame drawn over it.
      QRadialGradient glow(QPointF(x, top - 7), 8);
      glow.setColorAt(0, QColor(255, 235, 59, 220));
      glow.setColorAt(1, QColor(255, 152, 0, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(glow);
      p.drawEllipse(QPointF(x, top - 7), 8, 8);
      p.setBrush(Hex(0xFF6F00));
      p.drawEllipse(QRectF(x - 2, top - 11, 4, 8));
    }
  } else if (name == "H_CHURCH0") {
    Shape(p, Hex(0xFAFAFA), [&] { p.drawRect(QRectF(12, 32, 30, 30)); });
    Shape(p, Hex(0x8D6E63), [&] { p.drawRoundedRect(QRectF(23, 46, 8, 16), 4, 4); });
    Shape(p, Hex(0xFFC107), [&] {
      QPainterPath dome;
      // The dome is two cubic curves that meet in a point at (27, 10) above the walls.
      // closeSubpath() closes it along the top of the walls at y 32.
      dome.moveTo(14, 32);
      dome.cubicTo(14, 18, 27, 20, 27, 10);
      dome.cubicTo(27, 20, 40, 18, 40, 32);
      dome.closeSubpath();
      p.drawPath(dome);
    });
    p.setPen(QPen(Hex(0xFFA000), 2));
    // A cross on top of the dome: an upright from y 1 to y 11 and a crossbar at y 5.
    p.drawLine(QPointF(27, 1), QPointF(27, 11));
    p.drawLine(QPointF(23, 5), QPointF(31, 5));
  } else if (name == "H_BOOKS00") {
    const unsigned colours[] = {0x1565C0, 0xC62828, 0x2E7D32};
    // Book k sits 11 pixels higher and 4 pixels narrower than the one below it, and each stays
    // centred on x = 27. For example, book 2 spans x 12 to 42 at y 26.
    for (int k = 0; k < 3; ++k)
      Shape(p, Hex(colours[k]), [&] { p.drawRoundedRect(QRectF(8 + k * 2, 48 - k * 11, 38 - k * 4, 10), 2, 2); });
    Shape(p, Hex(0xFFFFFF), [&] {
      p.drawEllipse(QRectF(14, 6, 24, 16));
    });
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QPen(Hex(0x212121), 1.5));
    // The text is centred in the same rectangle as the white oval, so it sits in the middle of the
    // oval.
    p.drawText(QRectF(14, 6, 24, 16), Qt::AlignCenter, QStringLiteral("ABC"));
  } else if (name == "H_HEARTS0") {
    // Places the path at c scaled by s, inside save() and restore() so the change does not carry
    // over. The second, larger one at (34, 42) is drawn after the first, so it lies on top.
    const auto heart = [&](QPointF c, double s, const QColor& fill) {
      p.save();
      p.translate(c);
      p.scale(s, s);
      p.fillPath(SuitShape(0, TPipKind::French), fill);
      p.restore();
    };
    heart(QPointF(20, 26), 26, Hex(0xE91E63));
    heart(QPointF(34, 42), 30, Hex(0xD50000));
  } else if (name == "H_REDSTAR") {
    star(QPointF(27, 32), 24, Hex(0xD32F2F));
    star(QPointF(27, 32), 10, Hex(0xFFCDD2));
  } else if (name == "H_FLOWERS") {
    p.setPen(QPen(Hex(0x388E3C), 2.5));
    for (double x : {16.0, 27.0, 38.0}) p.drawLine(QPointF(x, 28), QPointF(27, 64));
    const unsigned colours[] = {0xE91E63, 0xFFEB3B, 0xFF5722};
    for (int k = 0; k < 3; ++k) {
      const QPointF c(16 + k * 11, 22 - (k == 1 ? 6 : 0));
      for (int petal = 0; petal < 5; ++petal) {
        const double a = 2 * M_PI * petal / 5;
        Shape(p, Hex(colours[k]), [&] { p.drawEllipse(c + QPointF(5 * std::cos(a), 5 * std::sin(a)), 4, 4); });
      }
      Shape(p, Hex(0xFFF176), [&] { p.drawEllipse(c, 2.5, 2.5); });
    }
  } else if (name == "H_SHAMROK") {
    p.setPen(QPen(Hex(0x1B5E20), 3, Qt::SolidLine, Qt::RoundCap));
    // The stem runs down and slightly right from below the leaves' centre.
    p.drawLine(QPointF(27, 34), QPointF(32, 62));
    for (int k = 0; k < 3; ++k) {
      p.save();
      p.translate(27, 30);
      // The three leaves are turned -90, 30 and 150 degrees around (27, 30) and pushed 11 units
      // out along that direction. The first one therefore sits straight above the centre, at (27,
      // 19). The extra 90-degree turn lines each leaf's own axis up with that direction before it
      // is scaled by 22.
      p.rotate(-90 + k * 120);
      p.translate(11, 0);
      p.rotate(90);
      p.scale(22, 22);
      p.fillPath(SuitShape(0, TPipKind::French), Hex(0x43A047));
      p.restore();
    }
  } else if (name == "H_JESTER0") {
    // The face is drawn first, so the cap's points drawn after it cover its top.
    Shape(p, Hex(0xFFE0B2), [&] { p.drawEllipse(QPointF(27, 40), 14, 16); });
    const unsigned colours[] = {0xD32F2F, 0x7B1FA2, 0x1976D2};
    for (int k = 0; k < 3; ++k)
      Shape(p, Hex(colours[k]), [&] {
        QPolygonF cap;
        // The cap's points have their tips at (4, 14), (27, 4) and (50, 14). The middle one (k ==
        // 1) rises higher, to y 4.
        cap << QPointF(14 + k * 9, 30) << QPointF(4 + k * 23, 6 + (k == 1 ? -2 : 8)) << QPointF(23 + k * 9, 30);
        p.drawPolygon(cap);
      });
    // The yellow bells are drawn on exactly the tip points worked out for the cap.
    for (int k = 0; k < 3; ++k) Shape(p, Hex(0xFDD835), [&] { p.drawEllipse(QPointF(4 + k * 23, 6 + (k == 1 ? -2 : 8)), 3, 3); });
    Eyes(p, 22, 32, 38, 2);
    p.setPen(QPen(Hex(0xC62828), 2));
    p.setBrush(Qt::NoBrush);
    // The smile is an arc from 200 to 340 degrees, the lower part of the ellipse.
    p.drawArc(QRectF(19, 40, 16, 10), 200 * 16, 140 * 16);
  } else if (name == "H_ROCKET0") {
    Shape(p, Hex(0xECEFF1), [&] {
      QPainterPath body;
      // The body is symmetric about x = 27: a nose at y 4 curves out and down to a flat base from
      // x 21 to 33 at y 48.
      body.moveTo(27, 4);
      body.cubicTo(38, 16, 36, 36, 33, 48);
      body.lineTo(21, 48);
      body.cubicTo(18, 36, 16, 16, 27, 4);
      p.drawPath(body);
    });
    Shape(p, Hex(0xD32F2F), [&] {
      QPolygonF l, r;
      l << QPointF(21, 36) << QPointF(12, 52) << QPointF(21, 48);
      r << QPointF(33, 36) << QPointF(42, 52) << QPointF(33, 48);
      p.drawPolygon(l);
      p.drawPolygon(r);
    });
    Shape(p, Hex(0x4FC3F7), [&] { p.drawEllipse(QPointF(27, 22), 4.5, 4.5); });
    Shape(p, Hex(0xFF9800), [&] {
      QPolygonF flame;
      // The flame is a triangle that hangs from y 49, just below the base, to the bottom edge at
      // 64.
      flame << QPointF(22, 49) << QPointF(27, 64) << QPointF(32, 49);
      p.drawPolygon(flame);
    });
  } else if (name == "H_BALLOON") {
    const unsigned colours[] = {0xE53935, 0x1E88E5, 0xFDD835};
    const QPointF at[] = {{16, 20}, {38, 18}, {27, 30}};
    p.setPen(QPen(Hex(0x616161), 1));
    // The strings are drawn first, from the bottom of each balloon (11 below its centre, its
    // vertical radius) to one knot at (27, 62), so the balloons cover their upper ends.
    for (const QPointF& c : at) p.drawLine(c + QPointF(0, 11), QPointF(27, 62));
    // The middle balloon at (27, 30) is last in the list, so it is drawn over the lower parts of
    // the other two.
    for (int k = 0; k < 3; ++k) Shape(p, Hex(colours[k]), [&] { p.drawEllipse(at[k], 9, 11); });
  } else if (name == "H_COMPUTE") {
    Shape(p, Hex(0x37474F), [&] { p.drawRoundedRect(QRectF(5, 10, 44, 32), 3, 3); });
    // The dark screen is set 3 pixels inside the rounded case.
    p.fillRect(QRectF(8, 13, 38, 26), Hex(0x102027));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Hex(0x76FF03));
    // The two lines of the screen show the same number, in decimal and in hexadecimal.
    p.drawText(QRectF(8, 13, 38, 13), Qt::AlignCenter, QStringLiteral("256"));
    p.drawText(QRectF(8, 26, 38, 13), Qt::AlignCenter, QStringLiteral("0x100"));
    // The stand under the screen and the keyboard below it share one fill and outline.
    Shape(p, Hex(0x90A4AE), [&] {
      p.drawRect(QRectF(23, 42, 8, 6));
      p.drawRoundedRect(QRectF(6, 50, 42, 10), 2, 2);
    });
  } else if (name == "H_PUMPKIN") {
    Shape(p, Hex(0xEF6C00), [&] {
      // Three overlapping ellipses make the lobes. The middle one is taller and is drawn last, so
      // it lies in front.
      p.drawEllipse(QRectF(6, 22, 24, 36));
      p.drawEllipse(QRectF(24, 22, 24, 36));
      p.drawEllipse(QRectF(15, 20, 24, 40));
    });
    // The stem is drawn after the lobes, so its base covers the top of the middle lobe.
    Shape(p, Hex(0x558B2F), [&] { p.drawRect(QRectF(25, 12, 5, 10)); });
    // The eyes and mouth are dark shapes with no outline, cut as triangles and a trapezoid.
    p.setPen(Qt::NoPen);
    p.setBrush(Hex(0x3E2723));
    QPolygonF eye1, eye2, mouth;
    eye1 << QPointF(16, 36) << QPointF(22, 36) << QPointF(19, 30);
    eye2 << QPointF(32, 36) << QPointF(38, 36) << QPointF(35, 30);
    mouth << QPointF(15, 44) << QPointF(39, 44) << QPointF(33, 52) << QPointF(21, 52);
    p.drawPolygon(eye1);
    p.drawPolygon(eye2);
    p.drawPolygon(mouth);
  } else if (name == "H_FIREWRK") {
    const unsigned colours[] = {0xFFEB3B, 0xFF4081, 0x40C4FF};
    const QPointF at[] = {{18, 20}, {38, 26}, {24, 44}};
    for (int k = 0; k < 3; ++k) {
      p.setPen(QPen(Hex(colours[k]), 1.8, Qt::SolidLine, Qt::RoundCap));
      // Each burst has 12 rays, 30 degrees apart, from radius 4 to radius 12. This leaves its
      // centre empty.
      for (int ray = 0; ray < 12; ++ray) {
        const double a = 2 * M_PI * ray / 12;
        p.drawLine(at[k] + QPointF(4 * std::cos(a), 4 * std::sin(a)), at[k] + QPointF(12 * std::cos(a), 12 * std::sin(a)));
      }
    }
  } else if (name == "H_GIFTBOX") {
    Shape(p, Hex(0x1E88E5), [&] { p.drawRect(QRectF(8, 28, 38, 32)); });
    Shape(p, Hex(0x42A5F5), [&] { p.drawRect(QRectF(5, 20, 44, 10)); });
    // One ribbon runs down from the top of the lid to the bottom of the box, through the middle of
    // both, drawn over their outlines.
    p.fillRect(QRectF(24, 20, 6, 40), Hex(0xFDD835));
    p.setPen(QPen(Hex(0xFDD835), 3));
    p.setBrush(Qt::NoBrush);
    // The bow is two open loops side by side above the lid, drawn with no brush so only the yellow
    // ribbon outline shows.
    p.drawEllipse(QRectF(13, 10, 14, 10));
    p.drawEllipse(QRectF(27, 10, 14, 10));
  } else if (name == "H_KULICH0") {
    // An Easter cake under white icing with a cross, and two eggs.
    Shape(p, Hex(0xD4A05A), [&] { p.drawRoundedRect(QRectF(12, 24, 30, 34), 4, 4); });
    Shape(p, Hex(0xFFFFFF), [&] {
      QPainterPath icing;
      icing.moveTo(10, 28);
      // The icing's top is a dome from x 10 to 44. The last two curves make a wavy lower edge that
      // dips down to y 32 in the middle and comes back up to the start point.
      icing.cubicTo(10, 10, 44, 10, 44, 28);
      icing.cubicTo(38, 34, 34, 26, 27, 32);
      icing.cubicTo(20, 26, 16, 34, 10, 28);
      p.drawPath(icing);
    });
    p.setPen(QPen(Hex(0xC62828), 2));
    // A red cross on the icing: an upright from y 12 to y 24 and a crossbar at y 17.
    p.drawLine(QPointF(27, 12), QPointF(27, 24));
    p.drawLine(QPointF(22, 17), QPointF(32, 17));
    // The two eggs sit in the bottom corners on each side of the cake.
    Shape(p, Hex(0xE53935), [&] { p.drawEllipse(QRectF(4, 50, 10, 13)); });
    Shape(p, Hex(0xFDD835), [&] { p.drawEllipse(QRectF(40, 50, 10, 13)); });
  } else if (name == "H_EASTEGG") {
    const unsigned colours[] = {0xAB47BC, 0x26A69A, 0xFFA726};
    // The third egg is last and lower, so it is drawn in front of the first two.
    const QRectF at[] = {{6, 24, 20, 27}, {28, 24, 20, 27}, {16, 34, 22, 29}};
    for (int k = 0; k < 3; ++k) {
      Shape(p, Hex(colours[k]), [&] { p.drawEllipse(at[k]); });
      p.setPen(QPen(Qt::white, 2));
      // A white band runs straight across each egg at its centre height, 2 pixels in from each
      // side.
      p.drawLine(QPointF(at[k].left() + 2, at[k].center().y()), QPointF(at[k].right() - 2, at[k].center().y()));
    }
  } else if (name == "H_PANCAKE") {
    // A stack of pancakes under the sun.
    Shape(p, Hex(0xFFCA28), [&] { p.drawEllipse(QPointF(27, 16), 11, 11); });
    p.setPen(QPen(Hex(0xFFA000), 2, Qt::SolidLine, Qt::RoundCap));
    // Ten rays, 36 degrees apart, from radius 13 to 17 around the sun's centre at (27, 16). This
    // leaves a 2-pixel gap outside the sun.
    for (int ray = 0; ray < 10; ++ray) {
      const double a = 2 * M_PI * ray / 10;
      p.drawLine(QPointF(27 + 13 * std::cos(a), 16 + 13 * std::sin(a)), QPointF(27 + 17 * std::cos(a), 16 + 17 * std::sin(a)));
    }
    // Four pancakes from the bottom up, each 5 pixels higher than the last. Each later one is
    // drawn on top, so the top pancake is whole and the lower ones show only their lower edges.
    for (int k = 0; k < 4; ++k) Shape(p, Hex(0xF0B45A), [&] { p.drawEllipse(QRectF(7, 52 - k * 5, 40, 10)); });
  } else if (name == "H_AUTLEAF") {
    QPainterPath leaf;
    // The leaf is two mirrored cubic curves from its tip at (27, 6) to its base at (27, 56).
    leaf.moveTo(27, 6);
    leaf.cubicTo(48, 18, 46, 44, 27, 56);
    leaf.cubicTo(8, 44, 6, 18, 27, 6);
    Shape(p, Hex(0xE65100), [&] { p.drawPath(leaf); });
    p.setPen(QPen(Hex(0x8D3A00), 1.5));
    // The midrib runs on past the leaf's base to y 64 and ends as a stalk.
    p.drawLine(QPointF(27, 10), QPointF(27, 64));
    for (int k = 0; k < 3; ++k) {
      // Each pair of side veins leaves the midrib at y 22, 32 and 42 and slants up 6 pixels to x
      // 17 and x 37.
      p.drawLine(QPointF(27, 22 + k * 10), QPointF(17, 16 + k * 10));
      p.drawLine(QPointF(27, 22 + k * 10), QPointF(37, 16 + k * 10));
    }
  } else {
    // This is reached by any picture name that no branch above knows. It covers names listed in
    // the holiday table that have no drawing yet.
    Fail(QStringLiteral("no picture drawn for holiday picture ") + QString::fromStdString(name));
  }
  return t.Done();
}

}  // namespace

// Adds two jobs. Neither changes any shared state; both only read the constant holiday array. The
// first writes the string table and the base, zodiac and animal pictures. The second writes the
// holiday pictures.
void AddCalendarJobs(std::vector<std::function<void()>>& jobs) {
  jobs.push_back([] {
    // The table is written as a text file under the module's "text/" folder, named after
    // CalendarStringTable with a ".txt" ending.
    WriteModuleFile(kModule, QStringLiteral("text/") + QLatin1String(CalendarStringTable) + QStringLiteral(".txt"),
                    StringTable());
    Save(CalendarBasePicture, BaseLeaf());
    // Twelve signs and twelve animals, numbered from 0, matching the zodiac code point offsets and
    // animal cases above.
    for (int sign = 0; sign < 12; ++sign) Save(ZodiacPicture(sign), ZodiacSign(sign));
    for (int animal = 0; animal < 12; ++animal) Save(AnimalPicture(animal), Animal(animal));
  });
  jobs.push_back([] {
    std::set<std::string> names;
    // A set removes repeated picture names, so a picture used by several lines is drawn and saved
    // only once. For example, H_FLOWERS is used by three lines. The set also orders the names
    // alphabetically.
    for (const THoliday& h : kHolidays) names.insert(h.Res);
    // Each name goes to Holiday, which sends flag names to FlagOf and stops with Fail on any name
    // it cannot draw.
    for (const std::string& name : names) Save(name, Holiday(name));
  });
}
