/*
 * Fills a test database with invented households and residents, at two scales. The small set goes
 * through SampleData row by row and hands back the ids of records picked for their edge cases:
 * ages that reach a limit today, two heads, nobody left, an archived household. The large set
 * sends raw INSERT batches, its varied values worked out by modulo from the row number, so equal
 * sizes give equal rows. Both store photos as data URLs of JPEGs drawn here, and both write a
 * household before the residents that point to it.
 */
#include "support/sample_census.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <array>

#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::testing {
namespace {

using Columns = SampleData::Columns;

// Year first and zero-padded, so the stored text sorts in date order.
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Born `years` years ago today (so exactly that age today), shifted by `days`.
QString born(int years, int days = 0) { return iso(foundation::today_local().addYears(-years).addDays(days)); }

// Positions are fractions of the width and height, so the figure keeps its proportions at other
// sizes. Later shapes cover earlier ones: the face goes over the shoulders, the hair over the
// face.
QImage portrait(int seed, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // The multiplier is odd, so different seeds stay different after the product wraps to 32 bits.
  // Colours and grain both draw from this one generator: adding, removing or moving a draw changes
  // everything drawn after it.
  QRandomGenerator rng(quint32(seed) * 2654435761u + 17u);
  const QColor background = QColor::fromHsv(int(rng.bounded(360)), 40 + int(rng.bounded(60)), 200 + int(rng.bounded(55)));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, background.lighter(120));
  sky.setColorAt(1, background.darker(130));
  p.fillRect(image.rect(), sky);
  const QColor skin = QColor::fromHsv(20 + int(rng.bounded(15)), 90 + int(rng.bounded(80)), 90 + int(rng.bounded(110)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 120, 120));
  // Runs from 62 % to 132 % of the height (279 to 594 on a 450-pixel image), so the bottom edge
  // cuts it off and only the upper part shows.
  p.drawEllipse(QRectF(width * 0.12, height * 0.62, width * 0.76, height * 0.7));  // shoulders
  p.setBrush(skin);
  p.drawEllipse(QRectF(width * 0.3, height * 0.2, width * 0.4, height * 0.5));  // face
  p.setBrush(skin.darker(250));
  // Qt counts angles in sixteenths of a degree: 180 * 16 is a half turn, which keeps the upper
  // half of the ellipse.
  p.drawChord(QRectF(width * 0.28, height * 0.15, width * 0.44, height * 0.36), 0, 180 * 16);  // hair
  // The painter must let go of the image before the loop below writes to its pixels directly.
  p.end();
  // Grain, as a scanned photo has: it is what gives a JPEG its weight.
  for (int y = 0; y < height; ++y) {
    // Format_RGB32 keeps one 32-bit QRgb per pixel, which is what makes this cast valid; another
    // image format would need another loop.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // From -12 to 12, the same for the three channels, so a pixel gets lighter or darker by an
      // equal step. Without the clamp, a red of 250 plus 12 would be 262, which qRgb cuts to 6.
      const int n = int(rng.bounded(25)) - 12;
      const QRgb c = line[x];
      line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
    }
  }
  return image;
}

QByteArray encode_jpeg(const QImage& image, int quality) {
  // The buffer writes into this array, so the array has to be declared first and outlive it.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

// The lists hold UTF-8 text, some of it accented, so they are read through QString::fromUtf8.
const std::array<const char*, 12> kSectors = {"Ambohitsoa Nord", "Ambohitsoa Sud", "Ivato Ambony", "Ivato Ambany",
                                             "Mahazo",          "Anosy",          "Ankadindravola", "Ambatomitsangana",
                                             "Tsaralalàna",     "Andranomena",    "Ambodivona",     "Morarano"};
// The large census indexes this list and the next with a literal 16, the professions with 8,
// housing and relations with 5. Change the length and the modulo together, or the index leaves the
// array or misses entries.
const std::array<const char*, 16> kLastNames = {"RAKOTO", "RASOA", "RANDRIA", "RAZAFY", "RABE", "RAVELO", "ANDRIAMASY",
                                               "RAHARISOA", "RAKOTOMALALA", "RAZAFINDRABE", "RANDRIANARISOA",
                                               "RAMANANTSOA", "RATSIMBA", "RAJAONARY", "RAMAROSON", "RAVELOMANANA"};
const std::array<const char*, 16> kFirstNames = {"Jean", "Marie", "Hery", "Lova", "Fidy", "Tiana", "Naina", "Soa",
                                                "Rivo", "Hanta", "Mamy", "Voahangy", "Andry", "Faly", "Nirina", "Tojo"};
const std::array<const char*, 8> kProfessions = {"Cultivateur", "Commerçante", "Enseignant", "Étudiant", "Chauffeur",
                                                "Couturière", "Menuisier", ""};
const std::array<const char*, 5> kHousing = {"Maison individuelle", "Case traditionnelle", "Appartement",
                                            "Habitat précaire", "Chambre / logement collectif"};
// Indexed by a resident's place in the household. The first two entries must stay the adults,
// since places 0 and 1 get adult birth years, an identity number and a profession.
const std::array<const char*, 5> kRelations = {"Chef de ménage", "Conjoint(e)", "Fils / fille", "Fils / fille",
                                              "Petit-enfant"};

}  // namespace

// Halves the quality range from 10 to 95, relying on size growing with quality. The picture is
// drawn once, and only the encoding is repeated, at most seven times in the loop.
QByteArray sample_photo_jpeg(int seed, int target_bytes) {
  const QImage image = portrait(seed, 360, 450);
  // The quality whose size comes closest to the target.
  int low = 10, high = 95;
  // A first candidate to compare against. It also means there is a result even if no step of the
  // search does better.
  QByteArray best = encode_jpeg(image, 60);
  while (low <= high) {
    // The first try is (10 + 95) / 2 = 52. If that is too small, the range becomes 53 to 95 and
    // the next try is 74.
    const int q = (low + high) / 2;
    QByteArray bytes = encode_jpeg(image, q);
    // The closest result so far is kept, not the last one tried: the search can end on a quality
    // that is further off. An unreachable target simply gives the nearest size met.
    if (std::abs(bytes.size() - target_bytes) < std::abs(best.size() - target_bytes)) best = bytes;
    if (bytes.size() < target_bytes) low = q + 1;
    else high = q - 1;
  }
  return best;
}

QString sample_photo_data_url(int seed, int target_bytes) {
  // Base64 turns 3 bytes into 4 characters, so a 12,000-byte photo takes 16,000 characters plus
  // the prefix. Its output is plain ASCII, so fromLatin1 loses nothing.
  return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(sample_photo_jpeg(seed, target_bytes).toBase64());
}

// Codes are numbered in the order of the calls, so a household or resident added in the middle
// shifts the generated codes of those after it. Add new records at the end if tests rely on codes.
SmallCensus add_small_census(SampleData& data) {
  SmallCensus s;
  // Supplies an ordinary active, unmarried resident. A call passes only what differs, which is why
  // a resident with no `status` in its list is ACTIF.
  const auto resident = [&data](qint64 household, const char* last, const char* first, const char* relation,
                                const char* sex, const QString& birth, Columns extra = {}) {
    Columns c{{"household_id", household}, {"last_name", last},  {"first_names", first},
              {"relation_to_head", relation}, {"sex", sex}, {"birth_date", birth},
              {"nationality", "Malagasy"}, {"marital_status", "Célibataire"}, {"residence_since", "2019-05-01"},
              {"voter_registered", "Non"}, {"military_status", "Non concerné"}, {"disability", "Aucun"},
              {"school_attendance", "Non concerné"},
              {"status", "ACTIF"}};
    // A given column replaces the default of the same name, and a new one is appended, so the
    // INSERT names each column once. For the head, "Marié(e)" takes the place of "Célibataire"
    // while `cin_number` is added.
    for (auto& [key, value] : extra) {
      auto same = std::find_if(c.begin(), c.end(), [&key](const auto& kv) { return kv.first == key; });
      if (same != c.end()) same->second = value;
      else c.emplace_back(key, value);
    }
    return data.resident(c);
  };

  s.main_household = data.household({{"sector", "Ambohitsoa Nord"}, {"address", "Lot II A 12 Ambohitsoa"},
                                     {"lot", "II A 12"}, {"locality", "Ambohitsoa"}, {"registration_date", "2026-01-12"},
                                     {"housing_type", "Maison individuelle"}, {"tenure_status", "Propriétaire"},
                                     {"wall_material", "Brique"}, {"roof_material", "Tôle"}, {"rooms_count", 4},
                                     {"water_source", "Borne-fontaine"}, {"sanitation", "Latrine privée"},
                                     {"electricity", "Oui"}, {"cooking_energy", "Charbon"},
                                     {"agricultural_household", "Non"}, {"vulnerable", "Non"}});
  s.head = resident(s.main_household, "RAKOTOMALALA", "Jean Claude", "Chef de ménage", "Masculin", "1978-03-14",
                    {{"cin_number", "101 211 045 678"}, {"cin_issue_date", "1996-06-20"}, {"cin_issue_place", "Antananarivo"},
                     {"profession", "Enseignant"}, {"employment_status", "Employé(e)"}, {"marital_status", "Marié(e)"},
                     {"father_name", "RAKOTOMALALA Paul"}, {"mother_name", "RASOANIRINA Berthe"},
                     {"birth_place", "Antananarivo"}, {"phone", "034 12 345 67"}, {"voter_registered", "Oui"},
                     {"voter_card_number", "EL-2023-5521"}, {"military_status", "Accompli"},
                     {"education_level", "Universitaire"}, {"disability", "Aucun"},
                     {"notes", "Président du comité de quartier"}, {"photo", sample_photo_data_url(1, 12'000)}});
  // The id of the spouse is not kept, but the row still takes resident number 2.
  resident(s.main_household, "RASOANIRINA", "Hanta", "Conjoint(e)", "Féminin", "1982-07-02",
           {{"profession", "Commerçante"}, {"marital_status", "Marié(e)"}, {"cin_number", "101 212 098 765"}});
  // Eighteen years ago tomorrow, hence still 17 today. The date moves with the clock, so the case
  // holds whenever the tests run.
  s.minor = resident(s.main_household, "RAKOTOMALALA", "Tiana", "Fils / fille", "Féminin", born(18, 1),
                     {{"school_attendance", "Scolarisé(e)"}, {"education_level", "Lycée"}});
  // No shift in days: the eighteenth birthday is today, the first day on the other side of the
  // limit.
  s.adult = resident(s.main_household, "RAKOTOMALALA", "Fidy", "Fils / fille", "Masculin", born(18),
                     {{"profession", "Étudiant"}, {"military_status", "À recenser"}});
  s.departed = resident(s.main_household, "RAKOTOMALALA", "Hery", "Fils / fille", "Masculin", "2001-11-30",
                        {{"status", "PARTI"}, {"profession", "Chauffeur"}});

  s.vulnerable_household = data.household(
      {{"sector", "Ambohitsoa Sud"}, {"address", "Lot IV B 3 bis"}, {"locality", "Ambohitsoa"},
       {"registration_date", "2026-02-03"}, {"housing_type", "Case traditionnelle"}, {"tenure_status", "Locataire"},
       {"wall_material", "Terre"}, {"roof_material", "Chaume"}, {"water_source", "Puits"}, {"electricity", "Non"},
       {"agricultural_household", "Oui"}, {"land_area", "0,5 ha"}, {"cattle_count", 2}, {"poultry_count", 12},
       {"vulnerable", "Oui"}, {"vulnerability_reason", "Personne âgée seule"}});
  s.sixty = resident(s.vulnerable_household, "RAZAFINDRABE", "Marthe", "Chef de ménage", "Féminin", born(60),
                     {{"marital_status", "Veuf / veuve"}, {"profession", "Cultivatrice"},
                      {"photo", sample_photo_data_url(2, 12'000)}});
  // The shift goes backwards here: born 61 years and 40 days ago, so past 61 and clear of the
  // limits.
  s.deceased = resident(s.vulnerable_household, "RAZAFINDRABE", "Paul", "Conjoint(e)", "Masculin", born(61, -40),
                        {{"status", "DECEDE"}});
  // A null string stands for the unknown date; it still overrides nothing else, so this grandchild
  // is ACTIF.
  s.no_birth_date = resident(s.vulnerable_household, "RANDRIA", "Lova", "Petit-enfant", "Masculin", QString());

  s.two_heads_household = data.household(
      {{"sector", "Ivato Ambony"}, {"address", "Lot VI C 45 Ivato"}, {"locality", "Ivato"},
       {"registration_date", "2026-02-20"}, {"housing_type", "Habitat précaire"}, {"tenure_status", "Logé gratuitement"},
       {"electricity", "Solaire uniquement"}, {"agricultural_household", "Non"}, {"vulnerable", "Non"}});
  s.first_head = resident(s.two_heads_household, "ANDRIAMASY", "Rivo", "Chef de ménage", "Masculin", "1990-04-09",
                          {{"profession", "Menuisier"}});
  // Both members have the head's relation and keep the default ACTIF status, so a search for the
  // active head of this household finds two rows.
  s.second_head = resident(s.two_heads_household, "RABE", "Naina", "Chef de ménage", "Féminin", "1992-09-17",
                           {{"profession", "Couturière"}, {"cin_number", "117 301 554 210"}});

  s.empty_household = data.household({{"sector", "Mahazo"}, {"address", "Lot 8 Mahazo"}, {"locality", "Mahazo"},
                                      {"housing_type", "Appartement"}, {"tenure_status", "Locataire"},
                                      {"electricity", "Oui"}, {"vulnerable", "Non"}});
  // The only member is PARTI, so the household exists while its count of active residents is zero.
  resident(s.empty_household, "RATSIMBA", "Andry", "Chef de ménage", "Masculin", "1985-01-25", {{"status", "PARTI"}});

  s.archived_household = data.household({{"sector", "Anosy"}, {"address", "Lot 77 Anosy (ancien)"}, {"active", 0},
                                         {"housing_type", "Maison individuelle"}, {"vulnerable", "Non"}});
  // Archiving touches only the household's `active` column. This resident stays ACTIF, so a query
  // on resident status alone still returns her.
  s.archived_member = resident(s.archived_household, "RAVELO", "Soa", "Chef de ménage", "Féminin", "1970-12-05",
                               {{"profession", "Couturière"}});

  s.elder_household = data.household({{"sector", "Ambohitsoa Nord"}, {"address", "Lot II A 40 Ambohitsoa"},
                                      {"locality", "Ambohitsoa"}, {"housing_type", "Maison individuelle"},
                                      {"tenure_status", "Propriétaire"}, {"electricity", "Oui"}, {"vulnerable", "Oui"},
                                      {"vulnerability_reason", "Handicap"}});
  s.elder = resident(s.elder_household, "RAHARISOA", "Voahangy", "Chef de ménage", "Féminin", born(61),
                     {{"disability", "Moteur"}, {"disability_details", "Se déplace avec une canne"},
                      {"photo", sample_photo_data_url(3, 12'000)}});
  return s;
}

// Residents refer to households by loop number, not by an id read back. The households must
// therefore receive the ids 1, 2, 3 and so on, which calls for a table with no earlier rows.
void add_large_census(const LargeCensusSize& size) {
  const foundation::CoreClient db;
  // A few distinct photos, each stored as its own copy: the register's weight is what counts.
  std::vector<QString> photos;
  // Seeds 100 to 123, apart from the 1 to 3 of the small census. They are encoded once and reused,
  // as encoding one for every photo row would repeat the quality search thousands of times.
  for (int i = 0; i < 24; ++i) photos.push_back(sample_photo_data_url(100 + i));
  const QString household_sql = QStringLiteral(
      "INSERT INTO households(code, sector, address, lot, locality, registration_date, housing_type, tenure_status, "
      "rooms_count, water_source, electricity, agricultural_household, vulnerable, active) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,1)");
  std::vector<foundation::BatchStatement> batch;
  for (int h = 1; h <= size.households; ++h) {
    const QString sector = QString::fromUtf8(kSectors[std::size_t(h % int(kSectors.size()))]);
    // Household 1 gives "II B 1" and household 12 gives "I E 12". The first two parts repeat, and
    // the number at the end keeps each lot distinct.
    const QString lot = QStringLiteral("%1 %2 %3").arg(QStringList{"I", "II", "III", "IV", "V", "VI"}[h % 6],
                                                       QChar(u'A' + h % 8), QString::number(h));
    // Each trait has its own period: every third household rents, every fourth has no electricity,
    // every fifth is agricultural, every ninth is vulnerable. The day is 1 + h % 28, from 01 to
    // 28, so it exists in any month.
    batch.push_back({household_sql,
                     {foundation::make_code(QStringLiteral("MEN-2026"), h, 4), sector,
                      QStringLiteral("Lot ") + lot + QLatin1Char(' ') + sector, lot, sector,
                      QStringLiteral("2026-01-%1").arg(1 + h % 28, 2, 10, QLatin1Char('0')),
                      QString::fromUtf8(kHousing[std::size_t(h % 5)]), h % 3 ? "Propriétaire" : "Locataire", 1 + h % 6,
                      h % 2 ? "Borne-fontaine" : "Puits", h % 4 ? "Oui" : "Non", h % 5 ? "Non" : "Oui",
                      h % 9 ? "Non" : "Oui"}});
    // The comma puts the clearing under the `if` too. Without it the next batch would insert the
    // same rows again.
    if (batch.size() == 2000) db.execute_batch(batch), batch.clear();
  }
  // Sends the remainder, and must come before the residents that refer to these rows. With 6000
  // households the third full batch has already taken everything and this is skipped.
  if (!batch.empty()) db.execute_batch(batch), batch.clear();

  const QString resident_sql = QStringLiteral(
      "INSERT INTO residents(household_id, code, last_name, first_names, sex, birth_date, birth_place, "
      "relation_to_head, marital_status, nationality, cin_number, profession, status, photo, residence_since) "
      "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  // The inner qMax avoids a division by zero, the outer one keeps at least one resident per
  // household when there are fewer residents than households. The defaults give 30000 / 6000 = 5.
  const int per_household = qMax(1, size.residents / qMax(1, size.households));
  // The defaults give one photo every 10 residents. Asking for more photos than residents gives
  // one each, and 0 turns photos off.
  const int photo_every = size.photos > 0 ? qMax(1, size.residents / size.photos) : 0;
  for (int r = 1; r <= size.residents; ++r) {
    // The cap sends leftovers to the last household. With 10 households and 25 residents, two fit
    // in each, and residents 21 to 25 join household 10 instead of pointing to an 11th.
    const int household = qMin(size.households, 1 + (r - 1) / per_household);
    const int place = (r - 1) % per_household;
    const bool adult = place < 2;
    // The order decides shared multiples: resident 403, divisible by 13 and by 31, is PARTI.
    const QString status = r % 13 == 0 ? QStringLiteral("PARTI") : r % 31 == 0 ? QStringLiteral("DECEDE") : QStringLiteral("ACTIF");
    // Adults are born from 1950 to 1994, the others from 2008 to 2024. Days stop at 28, so the
    // date is valid in February as well.
    const QDate birth = QDate(adult ? 1950 + r % 45 : 2008 + r % 17, 1 + r % 12, 1 + r % 28);
    // Resident 1 takes last name 1 and first names 0 and 7; name combinations repeat after 256
    // residents. The identity number is a 1 and the row number padded to 11 digits, so it is
    // unique. With the default sizes, residents with a photo are multiples of 10 and so always the
    // fifth member, a grandchild.
    batch.push_back({resident_sql,
                     {household, foundation::make_code(QStringLiteral("POP"), r, 6),
                      QString::fromUtf8(kLastNames[std::size_t(r % 16)]),
                      QString::fromUtf8(kFirstNames[std::size_t((r / 16) % 16)]) + QLatin1Char(' ') +
                          QString::fromUtf8(kFirstNames[std::size_t((r * 7) % 16)]),
                      r % 2 ? "Masculin" : "Féminin", iso(birth), "Antananarivo",
                      QString::fromUtf8(kRelations[std::size_t(place % 5)]), adult ? "Marié(e)" : "Célibataire",
                      "Malagasy",
                      adult ? QStringLiteral("1%1").arg(r, 11, 10, QLatin1Char('0')) : QString(),
                      adult ? QString::fromUtf8(kProfessions[std::size_t(r % 8)]) : QString(), status,
                      photo_every && r % photo_every == 0 ? photos[std::size_t(r % photos.size())] : QString(),
                      "2015-06-01"}});
    if (batch.size() == 1000) db.execute_batch(batch), batch.clear();
  }
  if (!batch.empty()) db.execute_batch(batch);
}

}  // namespace korindala::testing
