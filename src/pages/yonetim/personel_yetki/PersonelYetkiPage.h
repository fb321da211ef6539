#pragma once

#include "PersonelYetkiPageState.h"

#include <QVariantList>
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
    QWidget *grupBlogu(const PersonelYetkiPageState::Grup &g, int sutun);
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
    QWidget *m_islemIcerik = nullptr;
    int m_icSekme = 0;
    int m_sutun = 1;
    bool m_cizimBekliyor = false;
};
