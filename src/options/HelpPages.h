#pragma once

class QWidget;

// The three help pages of the options dialog, "Skin Design" in front.
QWidget* MakeHelpPages();
