#pragma once
// The program's information window: the versions of the program and of its report
// package, the team, the people thanked and the credits of outside parties with links to
// their pages. Made for one showing (exec()) and gone when it closes: "OK" gives 1, a
// mouse release on the copyright or a version line gives 2.

#include "ui/base/ClsVensterbasis.h"
#include "util/ClsProgrammaVersie.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TDlgInformatie : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TDlgInformatie(QObject* eigenaar = nullptr);
    ~TDlgInformatie() override;

    QFrame* Panel3;
    QLabel* lblVersieNummer;
    QLabel* lblRapportModule;
    QLabel* Image1;
    QLabel* Label5;
    QPlainTextEdit* Memo;
    QFrame* Panel4;
    QLabel* LblDank;
    QPlainTextEdit* Memo1;
    QLabel* LblAuteursrechten;
    QLabel* LblKnotSystem;
    QLabel* LblKnotSystemURL;
    QLabel* LblInfoMH;
    QLabel* LblInfoMHURL;
    QLabel* LblUTF8;
    QLabel* LblUTF8URL;
    QLabel* LblMadExcept;
    QLabel* LblMadExceptURL;
    QLabel* lblCopyright;
    QLabel* lblStichtingKestrum;
    QPushButton* ButOK;

    static const QStringList& Teamleden();
    // The team in the order that a showing at this moment (whole seconds) gives.
    static QStringList TeamVolgorde(qint64 seconden);
    // The address a link label opens; empty for any other control.
    QString adresVan(const QLabel* link) const;

    // The versions shown; without these, the running program and "rapporten.kplg" in the
    // program's data folder.
    void zetProgrammaversie(const ClsProgrammaVersie& versie) { m_programmaversie = versie; }
    void zetRapportpakket(const QString& pad) { m_rapportpakket = pad; }

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void paintEvent(QPaintEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void FormShow();
    void Memo1MouseUp();
    void MemoEnter();
    void volgLink(const QLabel* link);

    std::optional<ClsProgrammaVersie> m_programmaversie;
    QString m_rapportpakket;
    QMap<const QLabel*, QString> m_adressen;
};
