/*
 * Lays out a row of labels and keeps a text and a picture number for each in lists that share the
 * panel's index. zetPanelen rebuilds all three lists together, and toon joins picture and text
 * into the markup a label shows. The labels share one image list, which is replaced as a whole.
 */
#include "platform/widgets/ClsHtmlStatusbalk.h"

#include "platform/widgets/ClsHintLabel.h"

#include <QHBoxLayout>

ClsHtmlStatusbalk::ClsHtmlStatusbalk(QWidget* ouder)
    : QFrame(ouder), m_afbeeldingen(std::make_shared<const QList<QPixmap>>())
{
    setFrameShape(QFrame::StyledPanel);
    auto* indeling = new QHBoxLayout(this);
    indeling->setContentsMargins(2, 1, 2, 1);
    indeling->setSpacing(2);
    // Comes last, as it needs the layout and hands the still empty image list to the new panel.
    zetPanelen({-1});
}

void ClsHtmlStatusbalk::zetPanelen(const QList<int>& breedtes)
{
    // Pointers obtained from paneel are invalid after this, and texts and pictures have to be set
    // again.
    for (ClsHintLabel* paneel : m_panelen)
        delete paneel;
    m_panelen.clear();
    m_teksten = QList<QString>(breedtes.size());
    m_beelden = QList<int>(breedtes.size(), -1);
    auto* indeling = static_cast<QHBoxLayout*>(layout());
    // Clears what the layout still holds, such as the stretch of an earlier call; takeAt passes
    // ownership, hence the delete.
    while (QLayoutItem* rest = indeling->takeAt(0))
        delete rest;
    for (const int breedte : breedtes) {
        auto* paneel = new ClsHintLabel(this);
        paneel->zetAfbeeldingen(m_afbeeldingen);
        // A panel asks for its width, or its text's when that is wider; a narrow bar takes
        // the room from the panels' empty parts first, so a text is cut only when no room
        // is left at all.
        if (breedte >= 0)
            paneel->zetVoorkeursbreedte(breedte);
        indeling->addWidget(paneel, breedte >= 0 ? 0 : 1);
        // Taken before the append, so it equals the panel's index; the lambda keeps its own copy.
        const int nummer = static_cast<int>(m_panelen.size());
        connect(paneel, &ClsHintLabel::linkGeklikt, this,
                [this, nummer](const QString& doel) { emit linkGeklikt(nummer, doel); });
        m_panelen.append(paneel);
    }
    // Widths {100, 50} get a stretch at the end that takes the spare room; with {100, -1} the
    // second panel takes it.
    if (!breedtes.contains(-1))
        indeling->addStretch(1);
}

int ClsHtmlStatusbalk::aantalPanelen() const
{
    return static_cast<int>(m_panelen.size());
}

void ClsHtmlStatusbalk::zetPaneeltekst(int paneel, const QString& opmaak)
{
    if (paneel < 0 || paneel >= m_panelen.size())
        return;
    m_teksten[paneel] = opmaak;
    toon(paneel);
}

QString ClsHtmlStatusbalk::paneeltekst(int paneel) const
{
    return paneel >= 0 && paneel < m_panelen.size() ? m_teksten[paneel] : QString();
}

void ClsHtmlStatusbalk::zetPaneelafbeelding(int paneel, int afbeelding)
{
    if (paneel < 0 || paneel >= m_panelen.size() || m_beelden[paneel] == afbeelding)
        return;
    m_beelden[paneel] = afbeelding;
    toon(paneel);
}

int ClsHtmlStatusbalk::paneelafbeelding(int paneel) const
{
    return paneel >= 0 && paneel < m_panelen.size() ? m_beelden[paneel] : -1;
}

void ClsHtmlStatusbalk::toon(int paneel)
{
    const int beeld = m_beelden[paneel];
    // Picture 0 is a real one; a negative number means none.
    const QString afbeelding = beeld >= 0 ? QStringLiteral("<IMG src=\"idx:%1\">").arg(beeld) : QString();
    m_panelen[paneel]->zetTekst(afbeelding + m_teksten[paneel]);
}

ClsHintLabel* ClsHtmlStatusbalk::paneel(int paneel) const
{
    return paneel >= 0 && paneel < m_panelen.size() ? m_panelen[paneel] : nullptr;
}

void ClsHtmlStatusbalk::zetAfbeeldingen(const QList<QPixmap>& afbeeldingen)
{
    m_afbeeldingen = std::make_shared<const QList<QPixmap>>(afbeeldingen);
    for (ClsHintLabel* paneel : m_panelen)
        paneel->zetAfbeeldingen(m_afbeeldingen);
}

void ClsHtmlStatusbalk::VernieuwPanelen()
{
    for (ClsHintLabel* paneel : m_panelen) {
        // Read from the label, since m_teksten lacks the picture that toon puts in front.
        const QString vorige = paneel->tekst();
        paneel->zetTekst(QString());
        paneel->zetTekst(vorige);
    }
}
