#pragma once

class QWidget;

namespace korindala::ui {
class ShellServices;
}

namespace korindala::documents {

// The documents page while it holds only the template library: the title bar "Documents
// administratifs" with "Nouveau modèle", and the card "Bibliothèque des modèles" under it.
QWidget* make_template_library_page(ui::ShellServices& shell);

}  // namespace korindala::documents
