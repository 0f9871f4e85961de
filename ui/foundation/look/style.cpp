#include "foundation/look/style.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStringList>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

#include "foundation/look/theme.h"

namespace korindala::ui {

QString themed_stylesheet() {
  QFile f(QStringLiteral(":/korindala/korindala.qss"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString qss = QString::fromUtf8(f.readAll());
  QHash<QString, QString> colors;
  for (const theme::NamedColor& c : theme::palette()) {
    colors.insert(QString::fromLatin1(c.name.data(), qsizetype(c.name.size())),
                  QString::fromLatin1(c.hex.data(), qsizetype(c.hex.size())));
  }
  // Matches the longest run of lower-case letters and underscores, so `$dark_red` is looked up
  // whole; a palette name containing a digit could not be referenced.
  static const QRegularExpression reference(QStringLiteral("\\$([a-z_]+)"));
  QString out;
  out.reserve(qss.size());
  qsizetype last = 0;
  for (auto it = reference.globalMatch(qss); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(qss).mid(last, m.capturedStart() - last);
    const QString name = m.captured(1);
    if (colors.contains(name)) {
      out += colors.value(name);
    } else {
      qWarning("Couleur inconnue dans la feuille de style : %s", qPrintable(name));
      out += m.captured(0);
    }
    last = m.capturedEnd();
  }
  out += QStringView(qss).mid(last);
  return out;
}

namespace {

void apply_style(QApplication& app) {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  // Qt draws hints at half the text's strength, too faint to read (under 3:1): the muted
  // text colour reaches 4.5:1 on the fields' light backgrounds.
  QPalette palette = app.palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::PlaceholderText, theme::color(theme::kMuted));
  app.setPalette(palette);
}

// After the style sheet: setting a style (the sheet's first time sets one) fills Qt's fonts per
// widget class from the platform, and on Windows tables, menus, tooltips and message boxes then
// took the system's faces instead of the interface's. Setting the application font empties them.
void apply_font(QApplication& app) {
  QFont font = app.font();
  font.setFamilies(theme::font_families());
  font.setPixelSize(14);
  font.setHintingPreference(QFont::PreferNoHinting);
  app.setFont(font);
}

}  // namespace

void apply_theme(QApplication& app) {
  apply_style(app);
  app.setStyleSheet(themed_stylesheet());
  apply_font(app);
}

QString kit_only_stylesheet(const QString& sheet) {
  static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                          QRegularExpression::DotMatchesEverythingOption);
  QString out;
  for (const QString& rule : QString(sheet).remove(comment).split(QLatin1Char('}'))) {
    const qsizetype open = rule.indexOf(QLatin1Char('{'));
    if (open < 0) continue;
    bool kit_only = true;
    for (const QString& selector : rule.left(open).split(QLatin1Char(','))) {
      const QString s = selector.trimmed();
      kit_only = kit_only && (s.contains(QLatin1String("[kind=")) || s.contains(QLatin1String("[variant")) ||
                              s.startsWith(QLatin1String("QToolTip")));
    }
    if (kit_only) out += rule.trimmed() + QLatin1String(" }\n");
  }
  return out;
}

void apply_theme(QApplication& app, QWidget& window) {
  apply_style(app);
  const QString sheet = themed_stylesheet();
  app.setStyleSheet(kit_only_stylesheet(sheet));
  apply_font(app);
  window.setStyleSheet(sheet);
}

namespace {

// Texts of Qt 6 that the French catalogue lacks or still files under a Qt 5 context: without
// them the file dialog calls each entry a "Folder" and the print dialog offers "Double Sided
// Printing" and an "Advanced" tab.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    static const QHash<QByteArray, QString> texts = {
        {"QAbstractFileIconProvider|Folder", QStringLiteral("Dossier")},
        {"QAbstractFileIconProvider|File Folder", QStringLiteral("Dossier")},
        {"QAbstractFileIconProvider|File", QStringLiteral("Fichier")},
        {"QAbstractFileIconProvider|%1 File", QStringLiteral("Fichier %1")},
        {"QAbstractFileIconProvider|Drive", QStringLiteral("Lecteur")},
        {"QAbstractFileIconProvider|Shortcut", QStringLiteral("Raccourci")},
        {"QPrintSettingsOutput|Double Sided Printing", QStringLiteral("Impression recto verso")},
        {"QPrintSettingsOutput|Off", QStringLiteral("Non")},
        {"QPrintSettingsOutput|Long side binding", QStringLiteral("Reliure sur le grand côté")},
        {"QPrintSettingsOutput|Short side binding", QStringLiteral("Reliure sur le petit côté")},
        {"QPrintPropertiesWidget|Advanced", QStringLiteral("Avancé")},
        {"QPrintPropertiesDialog|Advanced", QStringLiteral("Avancé")},
    };
    return texts.value(QByteArray(context) + '|' + source);
  }
};

}  // namespace

bool install_qt_translation(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::Madagascar));
  // Installed first, so consulted after Qt's own catalogue.
  app.installTranslator(new MissingQtTexts(&app));
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral(":/translations/qtbase_fr.qm"))) {
    delete translator;
    return false;
  }
  return app.installTranslator(translator);
}

void load_bundled_fonts() {
  const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString& file : fonts.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files))
    QFontDatabase::addApplicationFont(fonts.filePath(file));
}

void set_style_property(QWidget* widget, const char* name, const QString& value) {
  // An unset property also reads as an empty string; isValid() lets a first empty value be stored.
  if (widget->property(name).toString() == value && widget->property(name).isValid()) return;
  widget->setProperty(name, value);
  // Qt does not re-evaluate property selectors when a property changes, so the style is taken off
  // and put back.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

}  // namespace korindala::ui
