/*
 * Shows one inspection of a cylinder as a scrolling list of icon tiles. The state takes the ID of
 * the row it was given, fetches the inspection, unpacks the retail lines stored in it as JSON text
 * and emits degisti. The widget listens to that signal and redraws its whole body from the state.
 * Until an answer with a row arrives, the body stays empty under the app bar.
 */
#include "TupKimlikKartiMuayeneDetay.h"

#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "OrviaTemizle.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A missing key and a null value both become empty text, which getListTile turns into dashes.
QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

constexpr char16_t bilgiGlif = 0xe88e;
constexpr char16_t urunGlif = 0xe8f9;

} // namespace

TupKimlikKartiMuayeneDetayState::TupKimlikKartiMuayeneDetayState(QVariantMap satir, QObject *parent)
    : QObject(parent)
    , m_satir(std::move(satir))
{
}

// An empty answer changes nothing and emits nothing, so what was shown before stays. Otherwise the
// first row is taken as the inspection.
QCoro::Task<void> TupKimlikKartiMuayeneDetayState::muayeneDetayGetir()
{
    QPointer<TupKimlikKartiMuayeneDetayState> ben(this);
    const QList<QVariantMap> l = co_await m_back.tupMuayeneDegerleriGetir(m_satir.value(L("ID")).toLongLong());
    if (!ben || l.isEmpty())
        co_return;
    muayene = l.first();
    // Cleared before the new lines are added, or a second load would append to those of the first.
    perakendeSatirlar.clear();
    const QVariant p = KavJson::parse(metin(*muayene, "MUAYANE_PERAKENDE_SATIRLARI_JSON").toUtf8());
    // Elements that are not objects are skipped, and a parsed value that holds no list gives no
    // lines at all.
    for (const QVariant &v : p.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            perakendeSatirlar << v.toMap();
    Q_EMIT degisti();
}

TupKimlikKartiMuayeneDetay::TupKimlikKartiMuayeneDetay(QVariantMap satir, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiMuayeneDetayState>(std::move(satir)))
{
    setObjectName(L("tupKimlikKartiMuayeneDetay"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("Tüp Kimlik Muayene Detay")));
    kok->addWidget(KwListeCercevesi::kaydirmaliListe(&m_govde), 1);
    connect(m_state.get(), &TupKimlikKartiMuayeneDetayState::degisti, this, &TupKimlikKartiMuayeneDetay::ciz);
    QPointer<TupKimlikKartiMuayeneDetay> ben(this);
    // The zero timer puts the load off until the event loop runs, after the constructor has
    // finished and degisti is connected.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->m_state->muayeneDetayGetir();
    });
}

TupKimlikKartiMuayeneDetay::~TupKimlikKartiMuayeneDetay() = default;

// The tile is returned without a parent; the layout it is added to takes it over. Empty values
// appear as dashes, so a field without data keeps its place and label.
QWidget *TupKimlikKartiMuayeneDetay::getListTile(char16_t ikon, const QString &deger, const QString &etiket)
{
    auto *w = new QWidget;
    w->setObjectName(L("muayeneSatiri"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(4, 2, 4, 2);
    auto *i = new QLabel;
    i->setPixmap(KwIkon::pixmap(ikon, Static::renkGetir(), 20));
    h->addWidget(i);
    auto *v = new QVBoxLayout;
    auto *d = new QLabel(deger.isEmpty() ? L("- - - - - - ") : deger);
    d->setObjectName(L("deger"));
    v->addWidget(d);
    auto *e = new QLabel(etiket);
    e->setStyleSheet(L("color: gray;"));
    v->addWidget(e);
    h->addLayout(v, 1);
    return w;
}

// Rebuilds the body from nothing, so it must be emptied first or tiles would pile up with each
// degisti. The order of the calls below is the order on screen.
void TupKimlikKartiMuayeneDetay::ciz()
{
    orviaTemizle(m_govde);
    if (!m_state->muayene)
        return;
    const QVariantMap &m = *m_state->muayene;
    // The date is optional: when it cannot be read, the tile gets empty text and shows dashes.
    const auto tarih = KavTarih::oku(metin(m, "ISLEM_TARIHI"));
    m_govde->addWidget(
        getListTile(KwIkon::takvim, tarih ? Ortak::formatDatetime(tarih->zaman) : QString(), dil("İşlem Tarihi")));
    KwListeCercevesi::ayracEkle(m_govde);
    m_govde->addWidget(getListTile(bilgiGlif, metin(m, "TUP_STOK_ADI"), dil("Tüp Bilgisi")));
    KwListeCercevesi::ayracEkle(m_govde);
    // Puts its tiles side by side with equal stretch, so the three share the width evenly, and
    // closes the group with a divider.
    auto uclu = [&](std::initializer_list<std::pair<const char *, const char *>> l) {
        auto *h = new QHBoxLayout;
        for (const auto &[anahtar, etiket] : l)
            h->addWidget(getListTile(bilgiGlif, metin(m, anahtar), dil(etiket)), 1);
        m_govde->addLayout(h);
        KwListeCercevesi::ayracEkle(m_govde);
    };
    uclu({ { "DIS_KONTROL", "Diş Kontrolü" }, { "IC_KONTROL", "İç Kontrolü" }, { "KUNYE_KONTROLU", "Künye Kontrolü" } });
    uclu({ { "OLCUM_CAP1", "Ölçüm 1" }, { "OLCUM_CAP2", "Ölçüm 2" }, { "OLCUM_CAP3", "Ölçüm 3" } });
    m_govde->addWidget(getListTile(bilgiGlif, metin(m, "MUAYENE_ACIKLAMA"), dil("Muayene Açıklama")));
    KwListeCercevesi::ayracEkle(m_govde);
    m_govde->addWidget(getListTile(bilgiGlif, metin(m, "TAMIR_HURDAYA_AYIRMA_NEDENI"), dil("Hurda Nedeni Açıklama")));
    KwListeCercevesi::ayracEkle(m_govde);
    auto *b = new QLabel(dil("Perakende Detaylar"));
    b->setObjectName(L("perakendeBasligi"));
    b->setStyleSheet(L("font-weight: bold; color: %1;").arg(Static::renkGetir().name()));
    m_govde->addWidget(b);
    for (const QVariantMap &p : m_state->perakendeSatirlar) {
        // The product name is the value and the amount its label: MIKTAR 3 with BIRIM_ADI "ADET"
        // reads "3 X ADET".
        auto *w = getListTile(urunGlif, metin(p, "URUN_ADI"), metin(p, "MIKTAR") + L(" X ") + metin(p, "BIRIM_ADI"));
        // Replaces the name getListTile gave, so retail lines can be told from the other tiles.
        w->setObjectName(L("perakendeSatiri"));
        m_govde->addWidget(w);
    }
    // The stretch takes up the spare height and keeps the tiles at the top.
    m_govde->addStretch(1);
}
