/*
 * Builds the help tabs of the options dialog. Three fixed HTML texts are each shown in a frameless
 * text browser and placed on a tab widget, which MakeHelpPages returns for the caller to place.
 */
#include "HelpPages.h"

#include <QTabWidget>
#include <QTextBrowser>

namespace {
// As a raw string literal, the markup reaches the browser unchanged, entities such as &minus;
// included.
const char* const Navigation = R"(
<h3>Moving and sizing the clock</h3>
<p>Drag the clock with the <b>left mouse button</b> to put it anywhere. With the clock focused,
the <b>arrow keys</b> of the numeric keypad nudge it, and the keypad keys <b>7, 9, 1, 3</b>
send it to the corners of the screen (<b>8, 2, 4, 6</b> to the top, bottom, left or right edge, <b>5</b> to
the centre). Near an edge it snaps onto it.</p>
<p>Keypad <b>+</b> and <b>&minus;</b> make the clock bigger or smaller.</p>
<h3>Options, stopwatch, hiding</h3>
<p>A <b>right click</b> on the clock opens these options; <b>OK</b> closes them again.</p>
<p><b>T</b> turns the clock into a stopwatch that rides on its bar; closing the stopwatch bar
brings the clock back.</p>
<p><b>H</b> hides the clock. A double-click on its icon in the notification area shows it
again (a single click on panels that draw the icons themselves, such as KDE Plasma's); a right
click on the icon opens its menu.</p>
<h3>Starting with the desktop</h3>
<p>Tick <b>Start with the desktop</b> among the permanent options on the Skin Design page to
start the clock when you log in; untick it to stop that. The box shows what your desktop holds:
the file <code>~/.config/autostart/brevalon.desktop</code>.</p>
)";

// This text explains the face's three rings and the permanent options on the design page.
const char* const SkinDesign = R"(
<h3>Designing a skin</h3>
<p>Right click the clock, or press <b>O</b>, to open this window. Every change shows on the
clock at once: the clock itself is the preview.</p>
<p>The easiest way to a new skin is to start from one you like in the galleries, change it here
and keep it with <b>Save skin as...</b> under a new name.</p>
<p>The face has three rings, from the centre out:</p>
<ul>
<li><b>Hours</b>: the inner disc, a sweep of colours whose seam points at the hour;</li>
<li><b>Ticks</b>: the band in the middle with the twelve ticks, its own background colour and
its inner and outer edge;</li>
<li><b>Minutes</b>: the outer ring, whose seam points at the minute, together with the digital
read-out.</li>
</ul>
<p>A <b>texture</b> may lie over the whole face.</p>
<h3>Permanent options</h3>
<ul>
<li><b>Save last pos. on exit</b>: the clock comes back where you left it.</li>
<li><b>Permanent clock size</b>: your size is kept, whatever size a skin was saved with.</li>
<li><b>Always On Top</b>: no other window covers the clock.</li>
<li><b>Random Skin from</b>: each start picks a skin of the chosen gallery.</li>
<li><b>Digital Format</b>: the read-out in AM/PM or 24-hour time.</li>
</ul>
)";

// This text covers creating, repeating, snoozing and opening files from alarms.
const char* const Alarms = R"(
<h3>Alarms</h3>
<p><b>Create Alarm</b> adds a new alarm and opens its settings; releasing <b>Edit Selected</b>
finishes the edit and keeps it.</p>
<p>An alarm rings <b>Once</b>, <b>Daily</b> (every so many days), <b>Weekly</b> (chosen
weekdays every so many weeks) or <b>Monthly</b> (a day of the month, or for example the second
Tuesday, in the months you choose).</p>
<p>A ringing alarm shows a picture, or a message, while its sound plays on your default sound
output. Your own pictures and sounds may be used. A click closes it; a right click puts it
off by 5 minutes up to an hour, and the list then shows it as <i>Snoozed until</i> that time.
Deleting, editing or switching off the alarm ends its snooze.</p>
<p>Instead, the <b>Open Location</b> tab starts any file with the program your desktop uses for it,
music and videos included, or opens a web address.</p>
<p>To make an alarm that shows a text, type the message instead of a file name in the picture
dialog.</p>
)";

// Each call creates a new browser with no parent. addTab in MakeHelpPages hands it to the tab
// widget, which then owns it.
QTextBrowser* Page(const char* html) {
    auto* page = new QTextBrowser;
    page->setFrameShape(QFrame::NoFrame);
    // The vertical bar is always shown, so a page's wrap width stays the same whether or not its
    // text overflows.
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The literals are read as UTF-8, so any non-ASCII text in them shows as written.
    page->setHtml(QString::fromUtf8(html));
    return page;
}
} // namespace

QWidget* MakeHelpPages() {
    // The tab widget has no parent. Whatever the caller adds it to takes ownership of it.
    auto* pcHelp = new QTabWidget;
    pcHelp->setObjectName(QStringLiteral("pcHelp"));
    pcHelp->addTab(Page(Navigation), QStringLiteral("Navigation"));
    pcHelp->addTab(Page(SkinDesign), QStringLiteral("Skin Design"));
    pcHelp->addTab(Page(Alarms), QStringLiteral("Alarms"));
    // Index 1 is the second tab added, so this depends on the order of the addTab calls above.
    pcHelp->setCurrentIndex(1);
    return pcHelp;
}
