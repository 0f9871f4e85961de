/*
 * Drives the template library and its editor with key and mouse events, then checks the widgets,
 * the emitted signal and the stored rows. The fixture fills the database with the built-in
 * templates and opens the library for a user of a given role. For roles that may write, clicking a
 * tile or the new button opens the editor; the form and the body text are then saved together. A
 * successful save closes the editor, while a refusal leaves it open with a message.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "documents/builtin_templates.h"
#include "documents/placeholder_buttons.h"
#include "documents/template_editor.h"
#include "documents/template_library.h"
#include "foundation/components/button.h"
#include "foundation/components/form.h"
#include "foundation/components/inputs.h"
#include "support/database_test.h"

namespace korindala::documents {
namespace {

using testing::user_with_role;

// Types `text` key by key as the keyboard does, accented letters included.
void type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // A character beyond ASCII is sent as the text of an event with an unknown key; text inputs
    // insert that text, so "é" arrives as typed.
    if (c.unicode() < 128)
      QTest::keyClick(widget, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

class TemplateLibraryTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The sample data needs the database that the base SetUp prepares, and the tests look up its
    // built-in templates by code.
    data_ = std::make_unique<testing::SampleData>(builtin_templates());
  }
  // Keep the returned window alive while working with its screen, which the tests hold as a plain
  // pointer.
  std::unique_ptr<testing::ScreenWindow<TemplateLibrary>> open(const QString& role) {
    return std::make_unique<testing::ScreenWindow<TemplateLibrary>>(user_with_role(role),
                                                                    foundation::SettingsMap{{"default_currency", "Ar"}});
  }
  qint64 id_of(const QString& code) const {
    return one("SELECT id FROM document_templates WHERE code=?", {code}).integer("id");
  }
  // Opens the editor on a new template and empties the code field.
  TemplateEditor* new_editor(TemplateLibrary* library) {
    // The caller owns the button, which is deleted at the end of this function, while the editor
    // it opened stays with the library. Readers get a null button, so call this only for a role
    // that may write.
    std::unique_ptr<ui::Button> button(library->make_new_button());
    button->click();
    TemplateEditor* editor = library->editor();
    // A new template starts with a generated code; typed characters would otherwise be added to
    // it.
    editor->code_input()->clear();
    return editor;
  }
};

TEST_F(TemplateLibraryTest, EveryTemplateIsShownAndOnlyWritersOpenTheEditor) {
  // Switching one template off shows that the library still lists it, but after the active ones.
  db_.execute_sql("UPDATE document_templates SET active=0 WHERE code='CELIBAT'");
  auto reader = open("LECTURE");
  TemplateLibrary* library = reader->screen;
  EXPECT_EQ(library->templates().size(), builtin_templates().size());
  EXPECT_EQ(library->templates().back().code, "CELIBAT");
  TemplateTile* tile = library->tile(id_of("PROPRIETE"));
  ASSERT_NE(tile, nullptr);
  // The thousands are separated by a narrow no-break space, U+202F, so an ordinary space in the
  // expected text would not match.
  EXPECT_EQ(tile->fee_line(), QString::fromUtf8("1\u202F000 Ar • validité indicative 180 j"));
  // A reader gets no button at all rather than a disabled one, and a click on a tile has no
  // effect.
  EXPECT_EQ(library->make_new_button(), nullptr);
  QTest::mouseClick(tile, Qt::LeftButton);
  EXPECT_EQ(library->editor(), nullptr);

  auto writer = open("AGENT");
  QTest::mouseClick(writer->screen->tile(id_of("PROPRIETE")), Qt::LeftButton);
  TemplateEditor* editor = writer->screen->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "Modifier le modèle");
  EXPECT_EQ(editor->form()->value("code"), "PROPRIETE");
  EXPECT_EQ(editor->form()->value("fee"), "1000");
  EXPECT_EQ(editor->automatic_buttons()->count(), 75);
  // The button's object name is the bare key, which is how it is found here; the readable label is
  // in the tooltip.
  EXPECT_EQ(editor->automatic_buttons()->findChild<QPushButton*>("CIN")->toolTip(), "Numéro de CIN");
  EXPECT_EQ(editor->extra_buttons()->count(), 72);
}

// A new template typed as a clerk would, with a field that does not exist yet.
TEST_F(TemplateLibraryTest, NewTemplateWithACustomFieldIsListedAndSaved) {
  auto w = open("SECRETAIRE");
  // The spy is attached before the editor is used, so it would also catch a signal sent too early;
  // the one count expected is the save.
  QSignalSpy changed(w->screen, &TemplateLibrary::templates_changed);
  TemplateEditor* editor = new_editor(w->screen);
  EXPECT_EQ(editor->title(), "Nouveau modèle");
  type(editor->code_input(), "attestation spéciale");
  EXPECT_EQ(editor->code_input()->text(), "ATTESTATION_SPÉCIALE");
  ui::set_input_value(editor->form()->input("name"), "Attestation spéciale");
  editor->body_input()->setPlainText("Je certifie que {{NOM_COMPLET}}\n");

  type(editor->new_field_input(), "Numéro du registre");
  editor->add_field_button()->click();
  // The body ended with a line break, so the mark lands on the new line after one space. The key
  // has lost the accent of "Numéro", whereas the template code typed earlier keeps its "É".
  EXPECT_EQ(editor->body(), "Je certifie que {{NOM_COMPLET}}\n {{NUMERO_DU_REGISTRE}}");
  EXPECT_TRUE(editor->new_field_input()->text().isEmpty());
  ASSERT_EQ(editor->listed_extra_fields().size(), 1u);
  EXPECT_EQ(editor->listed_extra_fields()[0].label, "Numero Du Registre");
  EXPECT_TRUE(editor->extra_fields_view()->text().contains("Texte sur une ligne"));

  editor->extra_buttons()->click("DATE_EFFET");
  editor->automatic_buttons()->click("CIN");
  EXPECT_TRUE(editor->body().endsWith("{{NUMERO_DU_REGISTRE}} {{DATE_EFFET}} {{CIN}}"));
  // Three marks were added to the body, but CIN is an automatic key and is not listed among the
  // fields to type.
  ASSERT_EQ(editor->listed_extra_fields().size(), 2u);
  EXPECT_EQ(editor->listed_extra_fields()[1].label, "Date d’effet");

  editor->save_button()->click();
  EXPECT_FALSE(editor->is_open());
  EXPECT_EQ(changed.count(), 1);
  const qint64 id = id_of("ATTESTATION_SPÉCIALE");
  ASSERT_NE(id, 0);
  EXPECT_NE(w->screen->tile(id), nullptr);
  // Saving the template also created its service card, whose code is "DOC_" plus the template's
  // code.
  EXPECT_EQ(one("SELECT template_id FROM service_catalog WHERE code='DOC_ATTESTATION_SPÉCIALE'").integer("template_id"),
            id);
}

// Messages stay inside the dialog, which stays open with what was typed.
TEST_F(TemplateLibraryTest, RefusalsShowInsideTheEditor) {
  auto w = open("ADMIN");
  TemplateEditor* editor = new_editor(w->screen);
  const QString body = editor->body();
  // Without a letter or digit the name normalises to an empty key, so there is no mark to add and
  // the body must stay as it was.
  type(editor->new_field_input(), " — ! ");
  QTest::keyClick(editor->new_field_input(), Qt::Key_Return);
  EXPECT_EQ(editor->new_field()->error(), "Saisissez un nom de champ personnalisé.");
  EXPECT_EQ(editor->body(), body);
  EXPECT_TRUE(editor->is_open());  // Enter there does not save the template

  editor->save_button()->click();
  EXPECT_EQ(editor->form()->error(), "Le code du modèle est obligatoire.");
  // The code field turns typed letters into capitals, so "residence" meets the built-in code
  // RESIDENCE.
  QTest::keyClicks(editor->code_input(), "residence");
  // Enter in the code field does save, unlike Enter in the new field's input, so the refusal
  // appears without a click on the button.
  QTest::keyClick(editor->code_input(), Qt::Key_Return);
  EXPECT_EQ(editor->form()->error(),
            "Le code « RESIDENCE » est déjà utilisé par un autre modèle : « Certificat de résidence ».");
  EXPECT_TRUE(editor->is_open());
}

TEST_F(TemplateLibraryTest, HeaderBlocksShowOnlyForACustomHeaderWithGreyedExamples) {
  auto w = open("ADMIN");
  TemplateEditor* editor = new_editor(w->screen);
  EXPECT_FALSE(editor->custom_blocks_shown());
  ui::set_input_value(editor->form()->input("header_mode"), "CUSTOM");
  EXPECT_TRUE(editor->custom_blocks_shown());
  auto* left = qobject_cast<QPlainTextEdit*>(editor->form()->input("header_left"));
  // The example is the widget's placeholder text, not its content, so a block left alone remains
  // empty.
  EXPECT_EQ(left->placeholderText(), "{{REGION}}\n{{DISTRICT}}\n{{COMMUNE}}\nFokontany {{FOKONTANY}}");
  EXPECT_TRUE(left->toPlainText().isEmpty());
  ui::set_input_value(editor->form()->input("header_mode"), "AUTO");
  EXPECT_FALSE(editor->custom_blocks_shown());
}

}  // namespace
}  // namespace korindala::documents
