// Inside the platform layer: the help window ("THelpForm"), one for the whole run.
// It shows one page of the help file: the title, the text in a scrolling memo, and the page's
// links under it. Its controls: "ContentsButton" "目次", "BackButton" "戻る" (the page shown
// before), "CloseButton" "閉じる" (also Escape), "TitleLabel", "TextMemo", and one label
// "Link" + n for each link to topic n. The window stays on top of the other forms; opened
// from a modal screen it stands above that screen too and takes input while the run lasts.
#pragma once

#include "ui/Help.h"

namespace ui::internal {

// Shows the page of that context (the contents page when the book has none) in the help
// window, opening it when it is closed.
void OpenHelpWindow(HelpBook book, int context);
void CloseHelpWindow();
HelpView HelpWindowView();

}  // namespace ui::internal
