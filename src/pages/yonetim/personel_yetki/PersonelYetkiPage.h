#pragma once

#include "PersonelYetkiPageState.h"

#include <QHash>
#include <QPair>
#include <QVariantList>
#include <vector>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class KwAppBar;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

// The rights of one user: its page rights and its feature rights in two tabs, saved together.
class PersonelYetkiPage : public QWidget
{
    Q_OBJECT
public:
    PersonelYetkiPage(qint64 personelId, const QVariantList &kasalar, QWidget *parent = nullptr);

    PersonelYetkiPageState &durum() { return *m_durum; }
    QCoro::Task<void> yukle();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> kopyala();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ciz();
    void sayfaYetkileriCiz();
    void islemYetkileriCiz();
    // One group of the feature-rights tab as drawn: what it was drawn from and its controls
    // with the value each shows.
    struct IslemGrubu
    {
        QString imza; // the controls' keys, labels and options
        QStringList gorunenler;
        QVBoxLayout *kap = nullptr;
        QWidget *izgara = nullptr;
        QHash<QString, QPair<QWidget *, QVariant>> kontroller;
    };
    QList<PersonelYetkiPageState::Grup> islemGruplari() const;
    void islemSekmesiniKur(const QList<PersonelYetkiPageState::Grup> &gruplar, int sutun);
    QWidget *grupBlogu(const PersonelYetkiPageState::Grup &g, IslemGrubu &cizilen, int sutun);
    void izgarayiKur(IslemGrubu &cizilen, const PersonelYetkiPageState::Grup &g, int sutun);
    void grubuGuncelle(IslemGrubu &cizilen, const PersonelYetkiPageState::Grup &g, int sutun);
    static QString grupImzasi(const PersonelYetkiPageState::Grup &g);
    QStringList gorunenler(const PersonelYetkiPageState::Grup &g) const;
    // What a control shows of the rights; none for a field, which shows what is typed.
    QVariant gosterilen(const PersonelYetkiPageState::Kontrol &k) const;
    QWidget *kontrolWidget(const PersonelYetkiPageState::Kontrol &k);
    QWidget *sablonlar(int sutun);
    QWidget *yerlestir(const QList<QWidget *> &kontroller, int sutun);
    void kapat(int sayfaSayisi);

    std::shared_ptr<PersonelYetkiPageState> m_durum;
    KwAppBar *m_bar = nullptr;
    QToolButton *m_kaydet = nullptr;
    QTabBar *m_sekmeler = nullptr;
    QStackedWidget *m_govde = nullptr;
    QStackedWidget *m_sekmeIcerigi = nullptr;
    QVBoxLayout *m_sayfaKutusu = nullptr;
    QVBoxLayout *m_islemKutusu = nullptr;
    QWidget *m_sayfaIcerik = nullptr;
    // the page records and select-all flags the switches show
    QList<QVariantMap> m_cizilenSayfalar;
    QVariantMap m_cizilenTumu;
    QWidget *m_islemIcerik = nullptr;
    int m_icSekme = 0;
    int m_sutun = 1;
    int m_cizilenSutun = 0;
    std::vector<IslemGrubu> m_gruplar;
    bool m_islemKirli = true;
    bool m_cizimBekliyor = false;
};
