/*
 * Builds the splitter frame around a page's top part and its note, and borrows the witness panel
 * for it. The constructor makes only the top part; maakNotitie has to run before opbouwenBegin,
 * notitieBijwerken and Leegmaken, which use the note field it makes. Fields are looked up by name
 * in one map, which holds the note field as well.
 */
#include "app/tabs/ClsGebeurtenistab.h"

#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsMiniaturen.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsLayout.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "settings/Nsinstellingen.h"
#include "util/Vertaal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>

#include <algorithm>

using namespace Qt::StringLiterals;

ClsGebeurtenistab::ClsGebeurtenistab(ClsHoofdvensterToegang& venster, ClsBetrokkenenpaneel& betrokkenen,
                                     const QString& paginanaam, const QString& bovennaam, const QString& gegevensnaam)
    : m_venster(venster), m_betrokkenen(betrokkenen)
{
    // Made without a parent, so this object owns the splitter until a window takes it in.
    m_widget = new QSplitter(Qt::Vertical);
    m_widget->setObjectName(paginanaam);
    m_boven = new QWidget(m_widget);
    m_boven->setObjectName(bovennaam);
    m_miniaturen = new ClsMiniaturen(m_boven);
    m_gegevens = new QWidget(m_boven);
    m_gegevens->setObjectName(gegevensnaam);
}

ClsGebeurtenistab::~ClsGebeurtenistab()
{
    // The witness panel's widget belongs to its panel, not to the page.
    if (m_betrokkenen.Widget()->parent() == m_boven)
        m_betrokkenen.Widget()->setParent(nullptr);
    // A splitter that was given a parent is deleted by that parent; deleting it here as well would
    // free it twice.
    if (m_widget->parent() == nullptr)
        delete m_widget;
}

QWidget* ClsGebeurtenistab::Widget()
{
    return m_widget;
}

QWidget* ClsGebeurtenistab::Veld(const QString& naam) const
{
    const auto it = m_velden.find(naam);
    return it != m_velden.end() ? it->second : nullptr;
}

void ClsGebeurtenistab::maakNotitie(const QString& paneelnaam, const QString& veldnaam, const QFont& vet,
                                    QWidget* onderGegevens)
{
    // The destructor tests for this parent to decide whether the panel has to be released before
    // the page goes.
    m_betrokkenen.Widget()->setParent(m_boven);
    {
        // Thumbnails, fields (and what the page shows below them) and the witnesses, top to
        // bottom; the witnesses take the height left.
        ClsFormulierbouwer boven(m_boven, ClsFormulierbouwer::Marges{3, 3, 3, 0, 0, 3});
        boven.band(m_miniaturen);
        boven.band(m_gegevens);
        if (onderGegevens != nullptr)
            boven.band(onderGegevens);
        boven.band(m_betrokkenen.Widget(), 1);
    }
    m_notitie = new QGroupBox(Vertaal(u"Notitie"_s), m_widget);
    m_notitie->setObjectName(paneelnaam);
    m_notitie->setFont(vet);
    m_notitieveld = new QPlainTextEdit(m_notitie);
    m_notitieveld->setObjectName(veldnaam);
    m_notitieveld->setFont(QFont());
    m_velden[veldnaam] = m_notitieveld;
    ClsFormulierbouwer::vul(m_notitie, m_notitieveld, 2);
}

void ClsGebeurtenistab::opbouwenBegin(bool getoond)
{
    m_betrokkenen.Opbouwen(getoond);
    // Looks at the text in the note field, so the page's note must be filled in before this call.
    m_afbeelding = Nsinstellingen::PreferencesScreen.ShowTabNote && !m_notitieveld->toPlainText().isEmpty() ? 1 : -1;
}

void ClsGebeurtenistab::notitieBijwerken()
{
    const bool notitie = Nsinstellingen::PreferencesScreenMain.ShowNote;
    // Acts only on a change, so a refresh keeps the splitter position the user dragged.
    // isVisibleTo leaves the splitter's own visibility out of it, so the test also holds while the
    // page itself is hidden.
    if (m_notitie->isVisibleTo(m_widget) != notitie) {
        m_notitie->setVisible(notitie);
        if (notitie) {
            // The top part gets two thirds of the set height, but leaves the note at least 60
            // pixels. With a setting of 600, a splitter of 500 is divided into 400 and 100, one of
            // 300 into 240 and 60.
            const int boven = std::min(Nsprogrammasettings::Layout.MainScreen.PanelLeftHeight * 2 / 3,
                                       m_widget->height() - 60);
            m_widget->setSizes({boven, std::max(1, m_widget->height() - boven)});
        }
    }
    QPalette kleur = m_notitieveld->palette();
    kleur.setColor(QPalette::Base, NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSecondary));
    m_notitieveld->setPalette(kleur);
}

QFont ClsGebeurtenistab::schalenBegin(int grootte)
{
    QFont f = m_widget->font();
    f.setPixelSize(grootte);
    m_gegevens->setFont(f);
    return f;
}

void ClsGebeurtenistab::schalenEinde()
{
    // The fields' new font changes what the top part needs; its layout must not keep the
    // sizes it measured before.
    for (QWidget* w : {m_gegevens, m_boven})
        ClsFormulierbouwer::vergeetMaten(w);
    // Comes after the old measurements are dropped, so that the layout above asks the panel for
    // its new size.
    m_gegevens->updateGeometry();
}

void ClsGebeurtenistab::Leegmaken()
{
    m_miniaturen->Leeg();
    // Only single-line fields are emptied here. The note is in the map too, but is no QLineEdit
    // and needs its own clear.
    for (auto& [naam, veld] : m_velden)
        if (auto* e = qobject_cast<QLineEdit*>(veld))
            e->clear();
    m_notitieveld->clear();
    m_betrokkenen.Leegmaken();
    m_afbeelding = -1;
}
