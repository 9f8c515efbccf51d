#pragma once
// A status bar of panels that show the cell markup of the grids. Each panel asks for its
// width and grows to its text; a narrow bar shrinks the panels' empty room before it cuts a
// text (a panel of width -1 takes the rest). Reports clicks on its links.

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QString>
#include <memory>

class ClsHintLabel;

class ClsHtmlStatusbalk : public QFrame {
    Q_OBJECT
public:
    explicit ClsHtmlStatusbalk(QWidget* ouder = nullptr);

    // Replaces the panels: one per width, -1 for a panel that takes the remaining room.
    void zetPanelen(const QList<int>& breedtes);
    int aantalPanelen() const;
    void zetPaneeltekst(int paneel, const QString& opmaak);
    QString paneeltekst(int paneel) const;
    // A panel's picture from the bar's image list, drawn before its text; -1: none.
    void zetPaneelafbeelding(int paneel, int afbeelding);
    int paneelafbeelding(int paneel) const;
    ClsHintLabel* paneel(int paneel) const;
    void zetAfbeeldingen(const QList<QPixmap>& afbeeldingen);

    // Sets each panel's text to nothing and back, so that it is drawn anew.
    void VernieuwPanelen();

signals:
    void linkGeklikt(int paneel, const QString& doel);

private:
    void toon(int paneel);

    QList<ClsHintLabel*> m_panelen;   // children of this bar
    QList<QString> m_teksten;
    QList<int> m_beelden;
    std::shared_ptr<const QList<QPixmap>> m_afbeeldingen;
};
