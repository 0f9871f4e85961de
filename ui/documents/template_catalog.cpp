/*
 * Finds the {{KEY}} marks in template text, fills them with values, and derives from them which
 * extra fields a body asks for and whether it needs a resident. Filling and listing share one
 * scanner, so they agree on what counts as a placeholder; the questions about fields and residents
 * go through the list. Beside this stand the defaults of a new template, over which the columns of
 * a row are laid, and the helpers that turn typed text into keys and codes. The functions share no
 * state and work on their arguments alone, apart from reading the clock for a default code.
 */
#include "documents/template_catalog.h"

#include "foundation/core_client.h"
#include "foundation/formatting.h"

namespace korindala::documents {
namespace {

bool is_key_char(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         c == QLatin1Char('_');
}

// Leaves out the underscore that is_key_char accepts, so normalize_field_code treats a typed "_"
// as one more separator: "A _ B" gives "A_B".
bool is_code_char(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Walks the text once, left to right; `on_text` gets the literal runs, `on_key` each placeholder.
template <typename OnText, typename OnKey>
void scan_placeholders(const QString& text, OnText on_text, OnKey on_key) {
  const qsizetype n = text.size();
  qsizetype literal_start = 0;
  qsizetype i = 0;
  while (i + 1 < n) {
    if (text[i] == QLatin1Char('{') && text[i + 1] == QLatin1Char('{')) {
      qsizetype k = i + 2;
      while (k < n && is_key_char(text[k])) ++k;
      // At least one key character is required, and lower case does not count, so "{{}}" and
      // "{{nom}}" stay literal text.
      if (k > i + 2 && k + 1 < n && text[k] == QLatin1Char('}') && text[k + 1] == QLatin1Char('}')) {
        on_text(QStringView(text).mid(literal_start, i - literal_start));
        on_key(text.mid(i + 2, k - i - 2));
        i = k + 2;
        literal_start = i;
        continue;
      }
    }
    // Advances by one character after a failed match, because the next brace may still open a
    // placeholder: in "{{{A}}" index 0 fails and index 1 matches, giving the literal "{" and the
    // key A.
    ++i;
  }
  // Hands over the tail; without it fill_placeholders would drop the text after the last
  // placeholder.
  on_text(QStringView(text).mid(literal_start));
}

}  // namespace

DocumentTemplate new_template_defaults() {
  return new_template_defaults(foundation::current_date_time().toMSecsSinceEpoch());
}

DocumentTemplate new_template_defaults(qint64 now_ms) {
  DocumentTemplate t;
  t.code = QStringLiteral("MODELE_") + QString::number(now_ms);
  t.name = QStringLiteral("Nouveau modèle");
  t.category = QStringLiteral("Personnalisé");
  t.header_mode = QStringLiteral("AUTO");
  t.fee = 500;
  t.validity_days = 90;
  t.active = 1;
  t.body = QStringLiteral(
      "Je soussigné(e), {{CHEF_FOKONTANY}}, Chef du Fokontany {{FOKONTANY}}, certifie que "
      "{{NOM_COMPLET}}...\n\nLe présent document est délivré pour servir et valoir ce que de droit.");
  return t;
}

DocumentTemplate template_from_row(const foundation::Row& row) {
  DocumentTemplate t = new_template_defaults();
  auto text = [&](const char* key, QString& field) {
    if (row.has(key)) field = row.text(key);
  };
  if (row.has("id")) t.id = row.integer("id");
  text("code", t.code);
  text("name", t.name);
  text("category", t.category);
  text("body", t.body);
  if (row.has("fee")) t.fee = row.number("fee");
  if (row.has("validity_days")) t.validity_days = static_cast<int>(row.integer("validity_days"));
  // A blank mode becomes AUTO even when the column is present; the text columns are taken as the
  // row gives them.
  if (row.has("header_mode"))
    t.header_mode = row.blank("header_mode") ? QStringLiteral("AUTO") : row.text("header_mode");
  text("header_left", t.header_left);
  text("header_center", t.header_center);
  text("header_right", t.header_right);
  if (row.has("active")) t.active = static_cast<int>(row.integer("active"));
  text("created_at", t.created_at);
  text("updated_at", t.updated_at);
  return t;
}

QString fill_placeholders(const QString& text, const DocumentValues& values) {
  QString out;
  out.reserve(text.size());
  scan_placeholders(
      text, [&](QStringView literal) { out += literal; },
      [&](const QString& key) { out += values.value(key); });
  return out;
}

QStringList list_placeholders(const QString& text) {
  QStringList keys;
  scan_placeholders(
      text, [](QStringView) {},
      [&](const QString& key) {
        // The search through the list keeps the order of first appearance: B, A, B gives B, A.
        if (!keys.contains(key)) keys << key;
      });
  return keys;
}

bool needs_resident(const QString& body) {
  for (const QString& key : list_placeholders(body))
    if (is_population_placeholder(key)) return true;
  return false;
}

bool needs_resident(const DocumentTemplate& tmpl) { return needs_resident(tmpl.body); }

std::vector<ExtraField> template_extra_fields(const QString& body) {
  std::vector<ExtraField> fields;
  for (const QString& key : list_placeholders(body))
    if (!is_automatic_placeholder(key)) fields.push_back(extra_field_for(key));
  return fields;
}

QString humanize_key(const QString& key) {
  QStringList words;
  for (const QString& piece : key.toLower().split(QLatin1Char('_'), Qt::SkipEmptyParts))
    words << piece.left(1).toUpper() + piece.mid(1);
  return words.join(QLatin1Char(' '));
}

QString normalize_field_code(const QString& label) {
  QString bare;
  // Form D splits "é" into "e" and a combining mark; dropping the marks leaves the bare letter,
  // which is_code_char accepts.
  for (QChar c : label.normalized(QString::NormalizationForm_D)) {
    const auto cat = c.category();
    if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
      continue;
    bare += c;
  }
  const QString upper = bare.toUpper().trimmed();
  QString code;
  bool in_run = false;
  // A run of other characters gives one underscore: in "N° du registre" the "°" and the space
  // together become "_", so the result is N_DU_REGISTRE.
  for (QChar c : upper) {
    if (is_code_char(c)) {
      code += c;
      in_run = false;
    } else if (!in_run) {
      code += QLatin1Char('_');
      in_run = true;
    }
  }
  // Strips underscores at both ends. What remains is empty or made of characters the scanner
  // accepts in a key.
  qsizetype b = 0, e = code.size();
  while (b < e && code[b] == QLatin1Char('_')) ++b;
  while (e > b && code[e - 1] == QLatin1Char('_')) --e;
  return code.mid(b, e - b);
}

// Keeps an underscore at the end, so that "acte " becomes "ACTE_" and the next word can follow
// while typing.
QString typed_template_code(const QString& text) {
  QString out;
  bool in_space = false;
  for (QChar c : text.toUpper()) {
    if (c.isSpace()) {
      if (!in_space) out += QLatin1Char('_');
      in_space = true;
    } else {
      out += c;
      in_space = false;
    }
  }
  return out;
}

// An empty body does not end with a space, so it gets one too: the result is " {{KEY}}".
QString append_placeholder(const QString& body, const QString& key) {
  return body + (body.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + QStringLiteral("{{") +
         key + QStringLiteral("}}");
}

}  // namespace korindala::documents
