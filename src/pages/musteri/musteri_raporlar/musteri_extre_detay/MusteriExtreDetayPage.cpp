/*
 * Shows the detail of one account movement as a table, with a block of totals under it when the
 * movement is an invoice. The state object picks the request, checks the answer and hands back a
 * finished table; the code here only turns that table, or a failure, into widgets. The content
 * area holds one widget at a time: a waiting text first, then either the table or the error text.
 * Loading runs once, started at the end of the constructor.
 */
#include "MusteriExtreDetayPage.h"

#include "BllLog.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwTable.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr char16_t yardIkonu = 0xe649; // yard

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

QLabel *ortali(const QString &metin, const char *ad)
{
    auto *l = new QLabel(metin);
    // it may carry the service's text: never read as markup
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QLatin1String(ad));
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// The order matters here: initState fills the firm and period text that the request sends, and
// m_icerik must exist before goster puts anything in it. The load comes last because a coroutine
// task starts running at once, and a code that needs no request can reach goster before the
// constructor returns.
MusteriExtreDetayPage::MusteriExtreDetayPage(qint64 kaynakRef, qint64 trCode, std::optional<QVariantMap> cari,
    std::optional<QVariantMap> periyot, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<MusteriExtreDetayPageState>(kaynakRef, trCode, std::move(cari), std::move(periyot)))
{
    setObjectName(QStringLiteral("musteriExtreDetayPage"));
    m_state->initState();
    auto *cerceve = new KwListeCercevesi(this, dil("islem_detayi"), KwAppBar::Gorunum::Tema);
    QVBoxLayout *g = cerceve->listeEkle();
    auto *baslik = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(yardIkonu, QColor(0xe6, 0x4a, 0x19), 22));
    baslik->addWidget(ikon);
    auto *detaylar = new QLabel(dil("detaylar"));
    detaylar->setStyleSheet(QStringLiteral("color: #e64a19; font-weight: bold;"));
    baslik->addWidget(detaylar, 1);
    g->addLayout(baslik);
    m_icerik = new QVBoxLayout;
    g->addLayout(m_icerik, 1);
    goster(ortali(dil("lutfen_bekleyiniz"), "bekleniyor"));
    // Asked once when the page opens; a redraw shows what came.
    yukle();
}

// Replaces the content and deletes the previous widget immediately, so a caller must not keep a
// pointer to what it showed before. The first call finds m_gosterilen null and only adds.
void MusteriExtreDetayPage::goster(QWidget *w)
{
    if (m_gosterilen) {
        m_icerik->removeWidget(m_gosterilen);
        delete m_gosterilen;
    }
    m_gosterilen = w;
    m_icerik->addWidget(w);
}

// Builds one right-aligned totals row; the stretch in front pushes label and amount to the right
// edge. An extra widget, when given, follows the amount and is owned by the row.
QWidget *MusteriExtreDetayPage::toplamlar(const QString &label, const QVariant &amount, QWidget *ekWidget) const
{
    auto *w = new QWidget;
    auto *s = new QHBoxLayout(w);
    s->setContentsMargins(0, 2, 0, 2);
    s->addStretch(1);
    auto *l = new QLabel(label);
    l->setStyleSheet(QStringLiteral("color: grey;"));
    s->addWidget(l);
    auto *t = new QLabel(Ortak::formatMoney(amount));
    t->setObjectName(QStringLiteral("tutar"));
    s->addWidget(t);
    if (ekWidget)
        s->addWidget(ekWidget);
    return w;
}

QCoro::Task<void> MusteriExtreDetayPage::yukle()
{
    QPointer<MusteriExtreDetayPage> ben(this);
    // A copy of the shared pointer keeps the state usable after the wait even if the page has been
    // closed meanwhile.
    const auto durum = m_state;
    MusteriExtreDetayPageState::Tablo t;
    bool hata = false;
    try {
        t = co_await durum->createTableOrListTile();
    } catch (const std::exception &) {
        hata = true;
    }
    // The page may have been deleted during the wait, so no member is touched before this check.
    if (!ben)
        co_return;
    if (hata) {
        // The general failure text stands alone when no reason is known; otherwise the reason goes
        // on a second line.
        const QString neden = durum->hataNedeni;
        const QString metin = neden.isEmpty() ? dil("islem_hata") : dil("islem_hata") + QLatin1Char('\n') + neden;
        BllLog::logError(metin);
        goster(ortali(metin, "hataMetni"));
        co_return;
    }
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("detayIcerik"));
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(0, 0, 0, 0);
    // Headers and keys are parallel lists, so a column's title and its data key share the same
    // index.
    auto *tablo = new KwTable(t.basliklar, t.anahtarlar, t.satirlar);
    tablo->setObjectName(QStringLiteral("detayTablosu"));
    tablo->state().pdfHeader = t.ustMetin;
    tablo->state().pdfFooter = t.altMetin;
    k->addWidget(tablo, 1);
    // Only the invoice branch of the state fills t.fatura; the other kinds end with the table.
    if (t.tur == MusteriExtreDetayPageState::Tur::fatura) {
        const QVariantMap &f = t.fatura;
        k->addWidget(ayrac());
        auto *baslik = new QLabel(dil("toplamlar"));
        baslik->setAlignment(Qt::AlignRight);
        baslik->setStyleSheet(QStringLiteral("color: #e64a19; font-weight: bold;"));
        k->addWidget(baslik);
        const auto sayi = [&f](const char *a) { return MusteriRaporOrtak::sayi(f.value(QLatin1String(a))); };
        k->addWidget(toplamlar(dil("toplam") + QStringLiteral(" : "), sayi("GROSSTOTAL")));
        k->addWidget(ayrac());
        k->addWidget(toplamlar(dil("toplam_indirim") + QStringLiteral(" : "), sayi("TOTALDISCOUNTS")));
        k->addWidget(ayrac());
        // The subtotal is the net total without VAT: NETTOTAL 1080 and TOTALVAT 180 show 900.
        k->addWidget(toplamlar(dil("ara_toplam") + QStringLiteral(" : "), sayi("NETTOTAL") - sayi("TOTALVAT")));
        k->addWidget(ayrac());
        k->addWidget(toplamlar(dil("kdv_toplami") + QStringLiteral(" : "), sayi("TOTALVAT")));
        k->addWidget(ayrac());
        k->addWidget(toplamlar(dil("genel_toplam") + QStringLiteral(" : "), sayi("NETTOTAL")));
        k->addWidget(ayrac());
        // The leading space keeps the currency symbol apart from the amount in front of it.
        auto *dovizKodu
            = new QLabel(QStringLiteral(" ") + MusteriRaporOrtak::metin(f.value(QStringLiteral("DOVIZ_KODU"))));
        dovizKodu->setObjectName(QStringLiteral("dovizKodu"));
        auto *dovizli = toplamlar(Static::getLangData(QStringLiteral("Dövizli Toplam : ")), sayi("TRNET"), dovizKodu);
        dovizli->setObjectName(QStringLiteral("dovizliToplam"));
        k->addWidget(dovizli);
    }
    goster(w);
}
