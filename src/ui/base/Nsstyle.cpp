#include "ui/base/Nsstyle.h"

#include "settings/Nsinstellingen.h"

#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/NsKlassennamen.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// The controls the forms were designed with, by the names NsKlassennamen gives them.
constexpr std::array<const char*, 31> standaard{
    "TAdvComboBox", "TAdvEdit", "TAdvOfficeCheckBox", "TAdvSpinEdit", "TButton", "TCheckBox",
    "TComboBox", "TDateTimePicker", "TEdit", "TForm", "TFrame", "TGroupBox", "THTMLStatusBar",
    "TImage", "TLabel", "TListView", "TMemo", "TMonthCalendar", "TPageControl", "TPanel",
    "TRadioButton", "TRadioGroup", "TShape", "TSpeedButton", "TStaticText", "TStatusBar",
    "TStringGrid", "TTabSheet", "TTrackBar", "TTreeView", "TUpDown"};
constexpr std::array<const char*, 6> alleenSchaalbaar{
    "TAdvPanel", "TAdvProgressBar", "TAdvStringGrid", "TBevel", "TRichEdit", "TToolbar"};

bool inLijst(const auto& lijst, const QString& naam)
{
    return std::any_of(lijst.begin(), lijst.end(),
                       [&naam](const char* n) { return naam.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0; });
}

void zetLettertype(QWidget* widget, int hoogte)
{
    QFont lettertype = widget->font();
    lettertype.setPixelSize(qMax(1, hoogte));
    widget->setFont(lettertype);
}

void zetLettertypeBehoudMaten(QWidget* widget, int hoogte)
{
    const QRect oud = widget->geometry();
    zetLettertype(widget, hoogte);
    // Top stays where the font left it; height, left and width are put back.
    widget->setGeometry(oud.left(), widget->geometry().top(), oud.width(), oud.height());
}

} // namespace

namespace Nsstyle {

int ScaleOffset()
{
    const int grootte = Nsinstellingen::PreferencesMain.FontSize;
    return grootte > 0 ? grootte : 12;
}

int NegativeScale() { return -ScaleOffset(); }

double ScaledSize() { return ScaleOffset() * 0.1; }

int BaseFontSize() { return 14; }

void SetBounds(QWidget* control, int left, int top, int height, int width)
{
    if (!control)
        return;
    control->move(left, control->y());
    control->move(control->x(), top);
    control->resize(control->width(), qMax(0, height));
    control->resize(qMax(0, width), control->height());
}

bool IsStandardControl(const QObject* component)
{
    return component && inLijst(standaard, NsKlassennamen::Klassenaam(component));
}

bool IsScalableControl(const QObject* component)
{
    if (!component)
        return false;
    const QString naam = NsKlassennamen::Klassenaam(component);
    return inLijst(standaard, naam) || inLijst(alleenSchaalbaar, naam);
}

int Letterhoogte(int pixelsPerInch) { return ScaleOffset() * pixelsPerInch / 72; }

int Rijhoogte() { return ScaleOffset() * 15 / 10 + 2; }

void ApplyStyle(QObject* component)
{
    if (!component)
        return;
    const QList<QObject*> onderdelen = NsKlassennamen::Onderdelen(component);
    for (QObject* onderdeel : onderdelen) {
        auto* widget = qobject_cast<QWidget*>(onderdeel);
        if (widget) {
            const QString naam = NsKlassennamen::Klassenaam(widget);
            const int dpi = widget->logicalDpiY();
            if (inLijst(standaard, naam)) {
                zetLettertypeBehoudMaten(widget, Letterhoogte(dpi));
            } else if (naam == u"TRichEdit") {
                zetLettertypeBehoudMaten(widget, ScaleOffset() * dpi * 42 / 2880);
            } else if (auto* grid = qobject_cast<ClsHtmlGrid*>(widget); grid && naam == u"TAdvStringGrid") {
                zetLettertype(grid, Letterhoogte(dpi));
                grid->zetStandaardRijhoogte(Rijhoogte());
                grid->zetVasteRijhoogte(Rijhoogte());
            }
        }
        // What lies on a panel, a group box or a frame of the program's own is styled
        // too; a closed control has nothing inside for the walk.
        ApplyStyle(onderdeel);
    }
}

int SchaalOmhoog(int waarde, int teller, int noemer)
{
    const long long product = static_cast<long long>(waarde) * teller;
    long long deel = product / noemer;
    if (product % noemer != 0 && ((product < 0) == (noemer < 0)))
        ++deel;
    return static_cast<int>(deel);
}

void ScaleComponents(QObject* component, int vorigeGrootte)
{
    if (!component)
        return;
    const int teller = vorigeGrootte == 0 ? 1 : ScaleOffset();
    const int noemer = vorigeGrootte == 0 ? 1 : vorigeGrootte;
    const QList<QObject*> onderdelen = NsKlassennamen::Onderdelen(component);
    for (QObject* onderdeel : onderdelen) {
        auto* widget = qobject_cast<QWidget*>(onderdeel);
        if (widget && IsScalableControl(widget)) {
            const QRect r = widget->geometry();
            SetBounds(widget, SchaalOmhoog(r.left(), teller, noemer), SchaalOmhoog(r.top(), teller, noemer),
                      SchaalOmhoog(r.height(), teller, noemer), SchaalOmhoog(r.width(), teller, noemer));
        }
        ScaleComponents(onderdeel, vorigeGrootte);
    }
}

} // namespace Nsstyle
