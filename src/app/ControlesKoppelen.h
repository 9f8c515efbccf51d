#pragma once
// Binds the data checks to the main window in one place: the Person menu's check of the
// person shown, the Family-tree menu's check wizard, the list of excluded pairs and its
// bulk fill, and the refresh of that list when the window is rebuilt.

#include <functional>

class TFrmPersoon;
class TFrmVensters;

void ControlesKoppelen(TFrmPersoon& venster, std::function<TFrmVensters*()> vensterlijst);
// The main window's rebuild: the list of excluded pairs follows the tree, also while hidden.
void ControlevenstersVerversen();
