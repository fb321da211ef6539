#pragma once

#include "AyarV604Belgesi.h"
#include "AyarV604PageState.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

// The B2B portal's settings, the system settings' "Mobil B2B" tab: the document of the
// chosen setting name on "Genel" and "Sanal Pos", the sliders on "Anasayfa" and the
// showcases on "Katalog". The state holds the rules; this only draws and hands edits over.
class AyarV604Page : public QWidget
{
    Q_OBJECT
public:
    explicit AyarV604Page(QWidget *parent = nullptr);
    ~AyarV604Page() override;

    AyarV604PageState &state() { return *m_state; }
    void onItemTapped(int index);
    // Draws the chosen tab again from the state.
    void ciz();
    QCoro::Task<void> showDemoModeDialog();
    QCoro::Task<void> yeniAyarDiyalogu();

private:
    QWidget *bottombarWidgets(int index);
    QWidget *genelSekmesi();
    QWidget *anasayfaSekmesi();
    QWidget *sanalPosSekmesi();
    QWidget *sliderWidget();
    QWidget *ltWidget(
        const QString &ikon, const QString &baslik, QWidget *trailing = nullptr, std::function<void()> onTap = {});

    QWidget *metinAlani(const QString &etiket, const QString &yol, bool sifre = false, bool cokSatir = false);
    QWidget *sayiAlani(const QString &etiket, const QString &yol);
    QWidget *secimKutusu(
        const QString &etiket, const QString &yol, AyarV604Belgesi::Liste liste, bool yenidenCiz = false);
    QWidget *tasarimKutusu(const QString &etiket, const QString &yol);
    QWidget *anahtar(const QString &etiket, const QString &yol);
    QWidget *cokluSecim(const QString &etiket, const QString &yol, AyarV604Belgesi::Liste liste);
    QWidget *sabitSecimi(
        const QString &etiket, const QString &yol, const QVariantList &sabitler, const QString &metinAlani);
    QWidget *sayfaTasarimiSecimi();
    QWidget *menuSecimi();
    QWidget *firmaKutusu();
    QCoro::Task<void> sayfaTasarimiSec();

    std::shared_ptr<AyarV604PageState> m_state;
    QVBoxLayout *m_govde = nullptr;
    QWidget *m_sekme = nullptr;
    // The ticked values the multi-choice boxes edit in place, by key path.
    std::map<QString, QVariantList> m_secimler;
    // Lists the drop-downs were built over, by key path.
    std::map<QString, QVariantList> m_secenekler;
};
