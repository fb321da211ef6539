#pragma once

#include "AyarSistemPageState.h"

#include <QWidget>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>

class QStackedWidget;
class QVBoxLayout;

// The company settings: a search field, the settings list and the company information
// (the "V806" tab), and the B2B portal's settings. Every control writes into the company
// settings in memory; the settings home stores and sends them.
class AyarSistemPage : public QWidget
{
    Q_OBJECT
public:
    explicit AyarSistemPage(QWidget *parent = nullptr);
    ~AyarSistemPage() override;

    AyarSistemPageState &state() { return *m_state; }
    // Downloads the company settings: started when the tab is first shown, again by the
    // retry of a failed one, which stays in this tab.
    QCoro::Task<void> sistemAyarlariSync();
    // The company settings in memory are the downloaded ones.
    bool indirildi() const { return m_indirildi; }
    void onItemTapped(int index);
    // Draws the settings list again from the map and the search text.
    void listeyiCiz();

Q_SIGNALS:
    void indirmeBitti(bool basarili);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *satirYap(const AyarSatiri &s);
    QWidget *anahtarSatiri(const AyarSatiri &s);
    QWidget *metinSatiri(const AyarSatiri &s);
    QWidget *secimSatiri(const AyarSatiri &s);
    QWidget *acilirListeSatiri(const AyarSatiri &s);
    QWidget *cokluSecimSatiri(const AyarSatiri &s);
    QWidget *baglantiSatiri(const QString &ad, const QString &baslik, const QString &altBaslik, const QString &sayfa,
        const QVariantMap &argumanlar, bool yenidenCiz);
    QWidget *cariSatiri(const AyarSatiri &s);
    QWidget *teraziSatiri(const AyarSatiri &s);
    QWidget *restBlogu();
    QCoro::Task<void> cariSec();
    QCoro::Task<void> sayfaAc(QString sayfa, QVariantMap argumanlar, bool yenidenCiz);
    void yuklemeGoster(bool yukleniyor);

    // Shared with a running download, which may outlive the page.
    std::shared_ptr<AyarSistemPageState> m_state;
    QStackedWidget *m_kat = nullptr; // the progress indicator or the content
    QStackedWidget *m_altGovde = nullptr;
    QWidget *m_liste = nullptr;
    QVBoxLayout *m_satirlar = nullptr;
    // The ticked ids of the multi-choice rows, which their dialogs edit in place.
    std::map<int, QVariantList> m_cokluSecimler;
    bool m_teraziAcik = false;
    bool m_gosterildi = false;
    bool m_indirildi = false;
};
