/*
 * Shows the print design templates of a central service as a two-column grid of previews and
 * returns the chosen one. The state fetches the file names, or takes a fixed list when that fails,
 * and the page makes one card for each. A preview fetches its template's HTML, has the service
 * turn it into a PDF and shows that; it starts only when its card scrolls into view, which spares
 * requests for cards nobody sees. Choosing a card fetches the HTML again and closes the page with
 * the entry, the HTML added. Full screen opens another preview of the same entry in a modal page.
 */
#include "TasarimSablonSecPage.h"

#include "KavDeger.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KurulumAyarlari.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwPdfOnizleme.h"
#include "KwTiklanabilir.h"
#include "Static.h"
#include "YonetimYardim.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

using namespace YonetimYardim;

namespace {

constexpr int merkezZamanAsimiMs = 30000;

// The awaiting coroutine can resume from inside the reply's own finished signal, so the reply must
// not be destroyed on the spot; it goes on the next turn of the event loop.
struct SonrakiDongudeSil
{
    void operator()(QObject *o) const { o->deleteLater(); }
};

// A POST to the central service: a form body and nothing of the caller's, no token, no
// client id. The answer's SonucJSON; none when there is no answer or it is no JSON object.
QCoro::Task<std::optional<QVariant>> merkezCagrisi(QString yol, KavHttp::Form form)
{
    const QUrl adres(TasarimSablonSecPageState::merkezAdresi() + L("/api/Tanimlamalar/") + yol);
    // With no address configured only "/api/Tanimlamalar/..." is left, which has no scheme, so the
    // call ends here without touching the network.
    if (!adres.isValid() || (adres.scheme() != L("http") && adres.scheme() != L("https")))
        co_return std::nullopt;
    QNetworkRequest istek(adres);
    // A stalled transfer is aborted and comes out below as a network error, hence as none.
    istek.setTransferTimeout(merkezZamanAsimiMs);
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply, SonrakiDongudeSil> cevap(KavHttp::ag().post(istek, KavHttp::formKodla(form)));
    // A reply that has already finished won't signal again, so it is awaited only while it still
    // runs.
    if (!cevap->isFinished())
        co_await cevap.get();
    if (cevap->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    const QVariant json = KavJson::parse(cevap->readAll());
    if (json.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    // A missing key gives an invalid QVariant inside a filled result, which callers can tell from
    // none, the failed call.
    co_return json.toMap().value(L("SonucJSON"));
}

QString cihazAyari(const char *anahtar)
{
    const QVariant v = Static::ayarlarJson().value(L(anahtar));
    // An empty setting is sent as "0", so both page settings always carry a value.
    return KavDeger::bos(v) ? L("0") : v.toString();
}

} // namespace

TasarimSablonSecPageState::TasarimSablonSecPageState(QObject *parent)
    : QObject(parent)
{
}

const QStringList &TasarimSablonSecPageState::yedekAdlar()
{
    static const QStringList l { L("tasarim1.html"), L("tasarim2.html"), L("tasarim3.html"), L("tasarim4.html"),
        L("tasarim5.html") };
    return l;
}

QString TasarimSablonSecPageState::merkezAdresi()
{
    return KurulumAyarlari::deger(L("MERKEZ_SERVIS_ADRESI")).trimmed();
}

QCoro::Task<void> TasarimSablonSecPageState::tasarimSablonlariMetod()
{
    QPointer<TasarimSablonSecPageState> ben(this);
    const std::optional<QVariant> adlar = co_await merkezCagrisi(L("TasarimDosyalari"), KavHttp::Form());
    if (!ben)
        co_return;
    QList<QVariantMap> yeni;
    // The list is taken whole or not at all: one name that isn't text drops it for the fixed
    // names. An empty list is valid and leaves the grid empty.
    bool tamam = adlar && adlar->typeId() == QMetaType::QVariantList;
    if (tamam) {
        for (const QVariant &ad : adlar->toList()) {
            if (ad.typeId() != QMetaType::QString) {
                tamam = false;
                break;
            }
            yeni << QVariantMap { { L("DOSYA_ADI"), ad.toString() } };
        }
    }
    if (!tamam) {
        // Names gathered before the bad one are thrown away, so the two lists never mix.
        yeni.clear();
        for (const QString &ad : yedekAdlar())
            yeni << QVariantMap { { L("DOSYA_ADI"), ad } };
    }
    girdiler = yeni;
    Q_EMIT degisti();
}

QCoro::Task<std::optional<QString>> TasarimSablonSecPageState::htmlTasarimGetir(QString dosyaAdi)
{
    const KavHttp::Form form { { L("dosyaAdi"), dosyaAdi } };
    const std::optional<QVariant> html = co_await merkezCagrisi(L("TasarimDosyasiGetirID"), form);
    if (!html)
        co_return std::nullopt;
    // Tested before the type, because a null isn't a QString: a template without content counts as
    // empty text, not as a failure.
    if (html->isNull() || !html->isValid())
        co_return QString();
    if (html->typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return html->toString();
}

QCoro::Task<std::optional<QString>> TasarimSablonSecPageState::pdfOlustur(QString html)
{
    KavHttp http;
    const KavHttp::Form form { { L("html"), html }, { L("size"), cihazAyari("PDF_SAYFA_TIPI") },
        { L("orientation"), cihazAyari("PDF_SAYFA_YONU") } };
    const IslemSonucu cevap = co_await http.httpPost(L("/Belge/PdfOlustur"), form);
    // None stands for a failed call or an answer that isn't text; whether the text really holds a
    // PDF is left to pdfBaytlari.
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return cevap.SonucJSON.toString();
}

QByteArray TasarimSablonSecPageState::pdfBaytlari(const QString &base64)
{
    // Decoding stops at the first invalid character instead of skipping it, and the result must
    // begin with the PDF mark: "JVBERi0=" gives "%PDF-" and passes. An empty array means failure.
    const auto r = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || !r.decoded.startsWith("%PDF"))
        return {};
    return r.decoded;
}

QCoro::Task<std::optional<QVariantMap>> TasarimSablonSecPageState::islemiTamamla(QVariantMap entry)
{
    const std::optional<QString> html = co_await htmlTasarimGetir(metin(entry.value(L("DOSYA_ADI"))));
    if (!html)
        co_return std::nullopt;
    // entry is this coroutine's own copy, so the state's list doesn't gain the HTML.
    entry.insert(L("HTML_DESIGN"), *html);
    co_return entry;
}

SablonOnizleme::SablonOnizleme(QVariantMap entry, bool tamEkranButonGoster, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
{
    setObjectName(L("sablonOnizleme"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    // Without the buttons the preview never emits secildi or tamEkran; the full-screen page uses
    // it that way.
    if (tamEkranButonGoster) {
        auto *ust = new QHBoxLayout;
        ust->addStretch(1);
        QToolButton *sec = KwListeCercevesi::ikonButonu(L("secButonu"), KwIkon::onay, Static::renkGetir());
        connect(sec, &QToolButton::clicked, this, [this] { Q_EMIT secildi(m_entry); });
        ust->addWidget(sec);
        QToolButton *tam
            = KwListeCercevesi::ikonButonu(L("tamEkranButonu"), KwIkon::glifKodu(L("fullscreen")), Static::renkGetir());
        connect(tam, &QToolButton::clicked, this, [this] { Q_EMIT tamEkran(m_entry); });
        ust->addWidget(tam);
        kolon->addLayout(ust);
    }
    auto *yiginKutusu = new QWidget;
    m_yigin = new QStackedLayout(yiginKutusu);
    m_yazi = new QLabel(dil("lutfen_bekleyiniz"));
    m_yazi->setObjectName(L("onizlemeDurumu"));
    m_yazi->setAlignment(Qt::AlignCenter);
    m_yazi->setWordWrap(true);
    // Being first in the stack, the label is what shows until a viewer is put on top.
    m_yigin->addWidget(m_yazi);
    kolon->addWidget(yiginKutusu, 1);
}

void SablonOnizleme::baslat()
{
    // The grid calls this on every scroll and resize, so the flag keeps each preview to one run. A
    // failed one isn't tried again until the cards are rebuilt.
    if (m_basladi)
        return;
    m_basladi = true;
    yukle();
}

QCoro::Task<void> SablonOnizleme::yukle()
{
    QPointer<SablonOnizleme> ben(this);
    const std::optional<QString> html
        = co_await TasarimSablonSecPageState::htmlTasarimGetir(metin(m_entry.value(L("DOSYA_ADI"))));
    // The card may be deleted while either request runs, hence a test after each wait.
    if (!ben)
        co_return;
    if (!html) {
        hata();
        co_return;
    }
    const std::optional<QString> base64 = co_await TasarimSablonSecPageState::pdfOlustur(*html);
    if (!ben)
        co_return;
    // A failed call and an unusable PDF both end as an empty array, so one test covers them.
    const QByteArray pdf = base64 ? TasarimSablonSecPageState::pdfBaytlari(*base64) : QByteArray();
    if (pdf.isEmpty()) {
        hata();
        co_return;
    }
    auto *gorunum = new KwPdfOnizleme(pdf);
    // Makes the viewer an ordinary child that can sit in the stack, not a window of its own.
    gorunum->setWindowFlags(Qt::Widget);
    gorunum->setObjectName(L("pdfOnizleme"));
    // The viewer's own button row, if it has one, has no use inside a card.
    if (auto *b = gorunum->findChild<QDialogButtonBox *>())
        b->hide();
    m_yigin->addWidget(gorunum);
    m_yigin->setCurrentWidget(gorunum);
    m_durum = Durum::Hazir;
}

void SablonOnizleme::hata()
{
    // No viewer was added on this path, so the label is still the visible widget and can carry the
    // message.
    m_durum = Durum::Hata;
    m_yazi->setText(dil("Önizleme oluşturulamadı."));
    m_yazi->setStyleSheet(L("color: #b71c1c;"));
}

TasarimSablonSecPage::TasarimSablonSecPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new TasarimSablonSecPageState(this))
{
    setObjectName(L("tasarimSablonSecPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Tasarım Şablonları"));
    m_icerik = new QWidget;
    m_izgara = new QGridLayout(m_icerik);
    m_izgara->setAlignment(Qt::AlignTop);
    m_alan = KwListeCercevesi::kaydirmali(m_icerik);
    m_alan->setObjectName(L("sablonAlani"));
    cerceve->govdeEkle(m_alan);
    // The viewport is watched rather than the page, because its width also changes when a scroll
    // bar comes or goes.
    m_alan->viewport()->installEventFilter(this);
    connect(m_alan->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { gorunenleriBaslat(); });
    connect(m_durum, &TasarimSablonSecPageState::degisti, this, &TasarimSablonSecPage::ciz);
    QPointer<TasarimSablonSecPageState> s(m_durum);
    QTimer::singleShot(0, this, [s] {
        if (s)
            s->tasarimSablonlariMetod();
    });
}

bool TasarimSablonSecPage::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_alan->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        boyutla();
        // The filter runs before the viewport handles the event itself, so the visibility check
        // waits for the event loop.
        QTimer::singleShot(0, this, [this] { gorunenleriBaslat(); });
    }
    return QWidget::eventFilter(o, e);
}

void TasarimSablonSecPage::ciz()
{
    // Deleting a card also deletes the preview inside it; a yukle still waiting then finds its
    // pointer null and stops.
    for (QWidget *h : std::as_const(m_hucreler))
        delete h;
    m_hucreler.clear();
    m_onizlemeler.clear();
    const QList<QVariantMap> &girdiler = m_durum->girdiler;
    for (int i = 0; i < girdiler.size(); ++i) {
        const QVariantMap entry = girdiler.at(i);
        auto *kart = new KwTiklanabilir;
        kart->setObjectName(L("sablon_") + QString::number(i));
        // The selector names this card's id, so the border doesn't spread to the widgets inside
        // it.
        kart->setStyleSheet(L("#%1 { border: 1px solid #ddd; border-radius: 6px; }").arg(kart->objectName()));
        auto *kolon = new QVBoxLayout(kart);
        auto *ad = KwListeParcalari::etiket(metin(entry.value(L("DOSYA_ADI"))));
        ad->setObjectName(L("DOSYA_ADI"));
        // File names are shown letter for letter, even if they contain something that looks like
        // markup.
        ad->setTextFormat(Qt::PlainText);
        kolon->addWidget(ad);
        auto *onizleme = new SablonOnizleme(entry, true);
        kolon->addWidget(onizleme, 1);
        connect(kart, &KwTiklanabilir::tiklandi, this, [this, entry] { sec(entry); });
        connect(onizleme, &SablonOnizleme::secildi, this, [this](QVariantMap e) { sec(e); });
        connect(onizleme, &SablonOnizleme::tamEkran, this, [this](QVariantMap e) { tamEkranAc(e); });
        // Filled row by row: card 5 lands in row 2, column 1.
        m_izgara->addWidget(kart, i / 2, i % 2);
        m_hucreler << kart;
        // Both lists must keep the same order, as gorunenleriBaslat uses a card's index to find
        // its preview.
        m_onizlemeler << onizleme;
    }
    boyutla();
    QTimer::singleShot(0, this, [this] { gorunenleriBaslat(); });
}

void TasarimSablonSecPage::boyutla()
{
    const QMargins m = m_izgara->contentsMargins();
    // The width left for two square cards: a viewport of 800 with margins of 9 and 9 and a spacing
    // of 6 leaves 776, so each side is 388. Narrow windows stop at 120.
    const int genislik = m_alan->viewport()->width() - m.left() - m.right() - m_izgara->horizontalSpacing();
    m_kenar = qMax(120, genislik / 2);
    for (QWidget *h : std::as_const(m_hucreler))
        h->setFixedSize(m_kenar, m_kenar);
}

QList<int> TasarimSablonSecPage::gorunenHucreler(int adet, int kenar, int aralik, int ust, int kaydirma, int yukseklik)
{
    QList<int> l;
    for (int i = 0; i < adet; ++i) {
        // Cards i and i + 1 of a row share one top edge. With side 200, gap 6, top margin 9,
        // scroll 210 and height 400, the rows start at 9, 215, 421 and 627; the first ends at 209
        // and the last starts below 610, so cards 2 to 5 are given.
        const int tepe = ust + (i / 2) * (kenar + aralik);
        if (tepe < kaydirma + yukseklik && tepe + kenar > kaydirma)
            l << i;
    }
    return l;
}

void TasarimSablonSecPage::gorunenleriBaslat()
{
    // Reckoned from the grid's measures: the scroll area lays the cells out only later.
    QWidget *gorunen = m_alan->viewport();
    // Nothing starts before the page is shown and measured; the viewport's next show or resize
    // tries again.
    if (!gorunen->isVisible() || gorunen->width() <= 0 || gorunen->height() <= 0 || m_kenar <= 0)
        return;
    const QList<int> hucreler = gorunenHucreler(int(m_hucreler.size()), m_kenar, m_izgara->verticalSpacing(),
        m_izgara->contentsMargins().top(), m_alan->verticalScrollBar()->value(), gorunen->height());
    for (int i : hucreler)
        m_onizlemeler.at(i)->baslat();
}

QCoro::Task<void> TasarimSablonSecPage::sec(QVariantMap entry)
{
    // Further taps are ignored while a choice is being fetched, so the page can't be closed twice.
    if (m_seciliyor)
        co_return;
    m_seciliyor = true;
    QPointer<TasarimSablonSecPage> ben(this);
    const std::optional<QVariantMap> secilen = co_await TasarimSablonSecPageState::islemiTamamla(entry);
    if (!ben)
        co_return;
    // Released before the result is judged, so that after a failure another template can be
    // chosen.
    m_seciliyor = false;
    if (!secilen) {
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 2000);
        co_return;
    }
    kwSayfaKapat(this, *secilen);
}

QCoro::Task<void> TasarimSablonSecPage::tamEkranAc(QVariantMap entry)
{
    auto *sayfa = new QWidget;
    sayfa->setObjectName(L("sablonTamEkran"));
    auto *kolon = new QVBoxLayout(sayfa);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(sayfa, metin(entry.value(L("DOSYA_ADI"))), KwAppBar::Gorunum::Sade));
    // A fresh preview that loads for itself, independent of the card's one.
    auto *onizleme = new SablonOnizleme(entry, false);
    kolon->addWidget(onizleme, 1);
    // Started by hand, since no grid watches this one for visibility.
    onizleme->baslat();
    KwDialogs d;
    co_await d.showPageInModal(this, sayfa, true, true);
}
