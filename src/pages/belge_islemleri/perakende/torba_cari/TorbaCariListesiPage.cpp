/*
 * Fetches earlier buyers from the service, lists them and closes the page with the tapped row's
 * whole map. The constructor starts a first fetch with an empty text, and a submitted search
 * starts another. A successful answer refills satirlar and then the widget through ciz, so that
 * both keep the same order; yuklendi reports the end of a fetch, failed or not, while the page
 * still exists.
 */
#include "TorbaCariListesiPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QListWidget>
#include <QPointer>

namespace {

QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace

TorbaCariListesiPage::TorbaCariListesiPage(QWidget *parent)
    : QWidget(parent)
    , m_liste(new QListWidget)
{
    setObjectName(L("torbaCariListesiPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("Torba Cariler")), KwAppBar::Gorunum::Tema);
    KwSearchBar::Ayarlar a;
    a.onSubmit = [this](const QString &t) { torbaCariListesiGetir(t); };
    cerceve->aramaEkle(a, L("torbaCariArama"));
    m_liste->setObjectName(L("torbaCariListesi"));
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        // The widget's row number is the index into satirlar, which holds because ciz adds one
        // item per row in order.
        const int sira = m_liste->row(i);
        if (sira >= 0 && sira < satirlar.size())
            kwSayfaKapat(this, satirlar.at(sira));
    });
    cerceve->govdeEkle(m_liste);
    torbaCariListesiGetir(QString());
}

QStringList TorbaCariListesiPage::satirMetinleri(const QVariantMap &s)
{
    QString ikinci = metin(s.value(L("TAXNR"))) + metin(s.value(L("TCKNO"))) + L(" ");
    if (!metin(s.value(L("TAXOFFICE"))).isEmpty())
        ikinci += L(" - ") + metin(s.value(L("TAXOFFICE")));
    return { metin(s.value(L("NAME"))) + L(" ") + metin(s.value(L("SURNAME"))), ikinci, metin(s.value(L("TELNRS1"))) };
}

// The text is taken by value because the coroutine outlives the caller's argument. The page can be
// closed during a wait, so ben is checked after each co_await before a member is touched.
QCoro::Task<void> TorbaCariListesiPage::torbaCariListesiGetir(QString aranan)
{
    QPointer<TorbaCariListesiPage> ben(this);
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("aranan"), aranan } };
    const IslemSonucu r = co_await m_http.httpPost(L("/Musteri/TorbaCariler"), form, s);
    if (!ben)
        co_return;
    // On a failure the rows shown before stay in place, and yuklendi follows once the alert is
    // closed.
    if (r.kod() != 1) {
        co_await m_dialogs.showAlert(
            this, Static::getLangData(L("Uyarı")), Static::getLangData(L("İşlem Sırasında Bir Hata Oluştu!")), false);
        if (ben)
            Q_EMIT yuklendi();
        co_return;
    }
    // No wait lies between this and ciz, so a tap cannot meet new rows under old items.
    satirlar.clear();
    for (const QVariant &v : r.SonucJSON.toList())
        satirlar << v.toMap();
    ciz();
    Q_EMIT yuklendi();
}

void TorbaCariListesiPage::ciz()
{
    m_liste->clear();
    for (const QVariantMap &s : std::as_const(satirlar))
        m_liste->addItem(satirMetinleri(s).join(QLatin1Char('\n')));
}
