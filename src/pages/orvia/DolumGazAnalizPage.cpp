/*
 * Shows and edits the gas analysis values of filled cylinders, and lists lab analyses in a
 * filterable report. Both pages hold a state object that talks to the service and emits degisti,
 * upon which the page redraws from that state. On the analysis page one report map feeds
 * everything: it is loaded or handed in, indexed by cylinder card id, edited through the batch row
 * or a cylinder's own row, then saved and fetched again. A row tapped in the lab report opens the
 * analysis page with that filling's id and reloads the list afterwards. The coroutines hold a
 * QPointer to their state across waits, since a page can be closed meanwhile.
 */
#include "DolumGazAnalizPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The order matters: the batch row in ciz() pairs these keys by index with its placeholders.
const char *const alanlar[] = { "saflik", "dolumBasinci", "sicaklik" };

// The analysis row of a cylinder that has none yet.
QVariantMap yeniAnalizSatiri()
{
    // The filling and cylinder ids here are only placeholders; dolumAnalizDegeriEkleGuncelle
    // overwrites both, and the JSON text, before the row is sent.
    return { { L("ID"), qint64(-1) }, { L("GAZ_STOK_ID"), qint64(-1) }, { L("TEST_SONUC_JSON"), QString() },
        { L("DOLUM_ISLEM_ID"), qint64(-1) }, { L("TUP_KIMLIK_KART_ID"), qint64(-1) },
        { L("ISLEM_TARIHI"), DolumBack::tarihMetni(QDateTime::currentDateTime()) }, { L("ISLEM_SONUCU"), qint64(1) } };
}

// The guid is left out on purpose: a merge with old values goes over these names only, so the
// saved analysis keeps its new guid.
QStringList alanAdlari()
{
    return { L("saflik"), L("dolumBasinci"), L("sicaklik") };
}

// Entries that are not maps are skipped, and a value that is no list gives an empty result, so
// callers can loop without checking first.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &x : v.toList())
        if (x.typeId() == QMetaType::QVariantMap)
            l << x.toMap();
    return l;
}

// An untouched field holds null while one typed in and cleared again holds an empty string; both
// count as empty.
bool bosMu(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

// ---- the analysis page

DolumGazAnalizPageState::DolumGazAnalizPageState(
    std::optional<QVariantMap> dolumRaporu, QList<qint64> idler, QObject *parent)
    : QObject(parent)
    , rapor(std::move(dolumRaporu))
    , dolumIslemIdleri(std::move(idler))
    , topluAnaliz(bosAnaliz())
{
    tupAnalizleriniDoldur();
}

// The key set matters as much as the null values: analizDegerleri reads exactly these keys from
// stored JSON and drops others.
QVariantMap DolumGazAnalizPageState::bosAnaliz()
{
    return { { L("guid"), QVariant() }, { L("saflik"), QVariant() }, { L("dolumBasinci"), QVariant() },
        { L("sicaklik"), QVariant() } };
}

QList<QVariantMap> DolumGazAnalizPageState::hareketler() const
{
    return rapor ? haritalar(rapor->value(L("DOLUM_HAREKETLERI"))) : QList<QVariantMap>();
}

// The fallback of -2 differs from the -1 that callers use for a movement without a readable card
// id. A stored row with an unreadable id therefore becomes -2 and never matches such a movement.
QList<QVariantMap> DolumGazAnalizPageState::analizSatirlari(const QVariantMap &r, qint64 tkkId)
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : haritalar(r.value(L("DOLUM_ANALIZ_DEGERLERI"))))
        if (tamsayi(s.value(L("TUP_KIMLIK_KART_ID")), -2) == tkkId)
            l << s;
    return l;
}

// Returns the four keys whatever the stored text holds: empty text, or JSON that is not an object,
// leaves them null. Values found are turned into text, so {"saflik": 99.5, "x": 1} gives saflik
// "99.5", the other three keys null and no "x".
QVariantMap DolumGazAnalizPageState::analizDegerleri(const QVariantMap &satir)
{
    QVariantMap m = bosAnaliz();
    const QString json = metin(satir.value(L("TEST_SONUC_JSON")));
    if (json.isEmpty())
        return m;
    const QVariant v = KavJson::parse(json.toUtf8());
    if (v.typeId() != QMetaType::QVariantMap)
        return m;
    const QVariantMap d = v.toMap();
    for (auto it = m.begin(); it != m.end(); ++it)
        if (!d.value(it.key()).isNull())
            it.value() = d.value(it.key()).toString();
    return m;
}

// Rebuilds the index from the current report, so it must run whenever rapor is replaced. A
// cylinder without an analysis row gets no entry, and the table tells by that absence whether to
// show editors or a notice. Where several rows exist for one cylinder, the first counts, as it
// does when saving.
void DolumGazAnalizPageState::tupAnalizleriniDoldur()
{
    tupAnalizleri.clear();
    if (!rapor)
        return;
    for (const QVariantMap &h : hareketler()) {
        const qint64 id = tamsayi(h.value(L("TUP_KIMLIK_KART_ID")), -1);
        const QList<QVariantMap> satirlar = analizSatirlari(*rapor, id);
        if (!satirlar.isEmpty())
            tupAnalizleri.insert(id, analizDegerleri(satirlar.first()));
    }
}

// A report handed in by the caller is shown as it is, without a service call; otherwise the ids
// given to the constructor are fetched.
QCoro::Task<void> DolumGazAnalizPageState::initState()
{
    if (rapor) {
        Q_EMIT degisti();
        co_return;
    }
    co_await dolumIslemGetir(dolumIslemIdleri);
}

QCoro::Task<bool> DolumGazAnalizPageState::dolumIslemGetir(QList<qint64> idler)
{
    // Guards the members after the wait: the state is a child of the page and goes with it.
    QPointer<DolumGazAnalizPageState> ben(this);
    // The search text and filling number stay empty and the dates run from 1980 to now, so that
    // the ids do the selecting.
    const std::optional<QList<QVariantMap>> l = co_await m_dolum.getDolumRaporlari(
        QString(), QDateTime(QDate(1980, 1, 1), QTime(0, 0)), QDateTime::currentDateTime(), QString(), idler);
    // An empty list is treated like a failed call: the report already shown stays, and no redraw
    // is triggered.
    if (!ben || !l || l->isEmpty())
        co_return false;
    rapor = l->first();
    tupAnalizleriniDoldur();
    Q_EMIT degisti();
    co_return true;
}

// Saves one analysis for the given cylinders, or for all movements of the report when no list is
// given. The two cases treat empty fields differently: a batch keeps the cylinder's stored value,
// while a single row is sent as typed, so clearing a field there clears it in the saved text too.
// The cylinders are sent one after another, each waiting for its answer.
QCoro::Task<void> DolumGazAnalizPageState::dolumAnalizDegeriEkleGuncelle(
    QVariantMap analiz, std::optional<QList<QVariantMap>> dolumHareket)
{
    QPointer<DolumGazAnalizPageState> ben(this);
    // Replaces any guid that came with the values, so all rows written by one call share a new
    // one.
    analiz.insert(L("guid"), Ortak::createGuid());
    if (!rapor)
        co_return;
    const bool toplu = !dolumHareket.has_value();
    // A copy is needed: dolumIslemGetir replaces rapor inside the loop, which would otherwise pull
    // the list from under the iteration.
    const QList<QVariantMap> tupler = dolumHareket ? *dolumHareket : hareketler();
    for (const QVariantMap &tup : tupler) {
        const qint64 islemId = tamsayi(rapor->value(L("DOLUM_ISLEM")).toMap().value(L("ID")), -1);
        const qint64 tkkId = tamsayi(tup.value(L("TUP_KIMLIK_KART_ID")), -1);
        // Read anew in each round, because the report may have been refreshed since the last one.
        // An existing row is sent back with its own ID; only a cylinder without one starts from
        // the new row with ID -1.
        const QList<QVariantMap> mevcut = analizSatirlari(*rapor, tkkId);
        QVariantMap satir = mevcut.isEmpty() ? yeniAnalizSatiri() : mevcut.first();
        QVariantMap degerler = analiz;
        // For example, a batch with only saflik "99.9" on a cylinder holding 98, 150 and 20 sends
        // 99.9, 150 and 20. A cylinder without a row has nothing to keep, so its empty fields go
        // out empty.
        if (toplu && !mevcut.isEmpty()) {
            // a batch field left empty keeps what this cylinder already has
            const QVariantMap eski = analizDegerleri(mevcut.first());
            for (const QString &a : alanAdlari())
                if (bosMu(degerler.value(a)))
                    degerler.insert(a, eski.value(a));
        }
        satir.insert(L("DOLUM_ISLEM_ID"), islemId);
        satir.insert(L("TEST_SONUC_JSON"), DolumBack::analizMetni(degerler));
        satir.insert(L("TUP_KIMLIK_KART_ID"), tkkId);
        const IslemSonucu sonuc = co_await m_dolum.dolumAnalizDegeriEkleGuncelle(satir);
        // Must come before any further use of rapor or m_dolum, since both belong to the state
        // that may be gone.
        if (!ben)
            co_return;
        if (sonuc.basarili()) {
            KwDialogs::snackBar(dil("Bilgi"), dil("İşlem Başarılı"), 1000, QColor(0x4C, 0xAF, 0x50));
            const QList<qint64> idler { islemId };
            // Fetches the filling again so that the page and the next round see the saved row. If
            // this fails the loop ends and the remaining cylinders are not sent, whereas a
            // rejected save only warns and goes on to the next cylinder.
            const bool yenilendi = co_await dolumIslemGetir(idler);
            if (!ben || !yenilendi)
                co_return;
        } else {
            KwDialogs::snackBar(
                dil("Uyarı"), kwIslemHatasi(dil("Gaz analizi kaydedilemedi."), sonuc), 4000, QColor(Qt::red));
        }
    }
}

DolumGazAnalizPage::DolumGazAnalizPage(std::optional<QVariantMap> dolumRaporu, QList<qint64> idler, QWidget *parent)
    : QWidget(parent)
    , m_state(new DolumGazAnalizPageState(std::move(dolumRaporu), std::move(idler), this))
{
    setObjectName(L("dolumGazAnalizPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Dolum Gaz Analiz"));
    auto *govde = new QWidget;
    m_govde = new QVBoxLayout(govde);
    cerceve->govdeEkle(govde);
    // Queued, so the redraw runs from the event loop and not inside the emit. ciz() clears the
    // body, including the button whose click may have started the save.
    connect(m_state, &DolumGazAnalizPageState::degisti, this, &DolumGazAnalizPage::ciz, Qt::QueuedConnection);
    // The coroutine runs at once up to its first real wait. With a report at hand its signal is
    // already queued here, and the direct ciz() below draws the page, or the waiting text, without
    // delay.
    m_state->initState();
    ciz();
}

// Rebuilds the whole body from the state, so text typed but not yet applied is lost on a redraw,
// in the batch row as well as in the cylinder rows.
void DolumGazAnalizPage::ciz()
{
    KwListeCercevesi::temizle(m_govde);
    DolumGazAnalizPageState *s = m_state;
    if (!s->rapor) {
        auto *bekle = new QLabel(dil("Veri bekleniyor"));
        bekle->setObjectName(L("veriBekleniyor"));
        bekle->setAlignment(Qt::AlignCenter);
        m_govde->addWidget(bekle, 1);
        return;
    }
    QPointer<DolumGazAnalizPage> ben(this);
    const QVariantMap islem = s->rapor->value(L("DOLUM_ISLEM")).toMap();
    // Tries ISO text first, then the looser reader; when neither can read the date, the box shows
    // the current time.
    QDateTime tarih = QDateTime::fromString(metin(islem.value(L("ISLEM_TARIHI"))), Qt::ISODateWithMs);
    if (!tarih.isValid())
        if (const auto k = KavTarih::oku(metin(islem.value(L("ISLEM_TARIHI")))))
            tarih = k->zaman;
    if (!tarih.isValid())
        tarih = QDateTime::currentDateTime();
    auto *kutular = new QHBoxLayout;
    const std::pair<QString, const char *> degerler[] = { { metin(islem.value(L("PARTI_NO"))), "Parti No" },
        { QString::number(s->hareketler().size()), "Toplam Dolum Adeti" },
        { Ortak::tarihGoster(tarih, true), "İşlem Tarihi" } };
    for (const auto &[deger, etiket] : degerler) {
        auto *kutu = new QFrame;
        kutu->setFrameShape(QFrame::StyledPanel);
        auto *kl = new QVBoxLayout(kutu);
        auto *d = new QLabel(deger);
        d->setObjectName(L("kutuDegeri"));
        d->setTextFormat(Qt::PlainText);
        d->setAlignment(Qt::AlignCenter);
        QFont f = d->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        d->setFont(f);
        kl->addWidget(d);
        auto *e = new QLabel(dil(etiket));
        e->setAlignment(Qt::AlignCenter);
        kl->addWidget(e);
        kutular->addWidget(kutu, 1);
    }
    m_govde->addLayout(kutular);

    // the batch row: fields start empty, typing goes into the analysis without a redraw
    auto *toplu = new QHBoxLayout;
    // Reset together with the new, empty edits; otherwise values typed before the redraw would
    // still be sent though the fields look empty.
    s->topluAnaliz = DolumGazAnalizPageState::bosAnaliz();
    const char *basliklar[] = { "Saflık", "Dolum Basıncı", "Sıcaklık" };
    for (int i = 0; i < 3; ++i) {
        auto *e = new QLineEdit;
        e->setObjectName(L("toplu_") + L(alanlar[i]));
        e->setPlaceholderText(dil(basliklar[i]));
        const QString k = L(alanlar[i]);
        // textEdited fires only for the user's typing, so filling an edit from code does not write
        // into the analysis.
        connect(e, &QLineEdit::textEdited, this, [s, k](const QString &t) { s->topluAnaliz.insert(k, t); });
        toplu->addWidget(e, 1);
    }
    auto *uygula = new QPushButton(dil("Uygula"));
    uygula->setObjectName(L("topluUygula"));
    // The analysis is passed by value, so the reset of topluAnaliz by a redraw during the save
    // does not touch the values still being sent.
    connect(uygula, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->dolumAnalizDegeriEkleGuncelle(ben->m_state->topluAnaliz);
    });
    toplu->addWidget(uygula);
    m_govde->addLayout(toplu);

    KwCells sutunlar;
    auto seri = std::make_shared<KwCell>(L("Tüp Seri No"), L("TUP_SERI_NO_URETICI"));
    seri->width = 128;
    auto stok = std::make_shared<KwCell>(L("Tüp Stok Adı"), L("TUP_STOK_ADI"));
    stok->width = 384;
    auto analiz = std::make_shared<KwCell>(L("Gaz Analiz Degerleri"), L("TUP_KIMLIK_KART_ID"));
    analiz->width = 480;
    // Builds the editors for one cylinder. One without an entry in tupAnalizleri gets only the
    // notice, so on this page its first values come through the batch row.
    analiz->cellBuilder = [ben](const QVariantMap &satir) -> QWidget * {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(2, 0, 2, 0);
        if (!ben)
            return w;
        const qint64 id = tamsayi(satir.value(L("TUP_KIMLIK_KART_ID")), -1);
        if (!ben->m_state->tupAnalizleri.contains(id)) {
            h->addWidget(new QLabel(dil("Henüz Değer Girilmemiş")));
            return w;
        }
        // One working copy per cell, shared by its three edits and its button; the captured
        // pointers keep it alive as long as they exist. Typing changes this copy and not the
        // state, so nothing counts until the button is pressed.
        auto degerler = std::make_shared<QVariantMap>(ben->m_state->tupAnalizleri.value(id));
        for (const char *a : alanlar) {
            auto *e = new QLineEdit(metin(degerler->value(L(a))));
            e->setObjectName(L("tup_") + L(a));
            const QString k = L(a);
            QObject::connect(e, &QLineEdit::textEdited, e, [degerler, k](const QString &t) { degerler->insert(k, t); });
            h->addWidget(e, 1);
        }
        auto *b = new QPushButton(dil("Uygula"));
        b->setObjectName(L("tupUygula"));
        // The one-element list is what marks this as a single save: the three fields go as they
        // stand, empty ones included.
        QObject::connect(b, &QPushButton::clicked, b, [ben, degerler, satir] {
            if (ben)
                ben->m_state->dolumAnalizDegeriEkleGuncelle(*degerler, QList<QVariantMap> { satir });
        });
        h->addWidget(b);
        return w;
    };
    sutunlar << seri << stok << analiz;
    auto *tablo = new KwAdvancedTable(sutunlar, s->hareketler());
    tablo->setObjectName(L("analizTablosu"));
    m_govde->addWidget(tablo, 1);
}

// ---- the lab report

RaporGazLabAnalizPageState::RaporGazLabAnalizPageState(QObject *parent)
    : QObject(parent)
    , tarih1(QDateTime::currentDateTime())
    , tarih2(tarih1)
{
}

// The ramps come first because they fill the filter's choices. If that call fails, the previous
// ramp list stays and the report is still loaded.
QCoro::Task<void> RaporGazLabAnalizPageState::initState()
{
    QPointer<RaporGazLabAnalizPageState> ben(this);
    const std::optional<QList<QVariantMap>> r = co_await m_dolum.getDolumRampalari();
    if (!ben)
        co_return;
    if (r)
        rampalar = *r;
    co_await raporListeMetod();
}

// Loads the list with the filters as they stand at the call; filters changed while it waits take
// effect only with the next call.
QCoro::Task<void> RaporGazLabAnalizPageState::raporListeMetod()
{
    QPointer<RaporGazLabAnalizPageState> ben(this);
    const KavHttp::Form form { { L("aranan"), aranan }, { L("tarih1"), DolumBack::tarihMetni(tarih1) },
        { L("tarih2"), DolumBack::tarihMetni(tarih2) }, { L("rampaID"), QString::number(rampaId) } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/Gaz/GazLabAnalizRaporlari"), form);
    if (!ben)
        co_return;
    // Success takes both code 1 and a list as the answer. Otherwise the previous rows stay and
    // only the flag changes; the signal goes out either way, so the page can show the failure.
    yuklemeHatasi = c.kod() != 1 || c.SonucJSON.typeId() != QMetaType::QVariantList;
    if (!yuklemeHatasi)
        satirlar = haritalar(c.SonucJSON);
    Q_EMIT degisti();
}

// Opens the analysis page for the tapped row's filling, passing its id as a one-element list. The
// list is loaded again after the wait, as values may have been changed there.
QCoro::Task<void> RaporGazLabAnalizPageState::dolumGazAnalizYonetim(QVariantMap satir)
{
    QPointer<RaporGazLabAnalizPageState> ben(this);
    const QVariantMap a { { L("dolumIslemIdleri"), QVariantList { tamsayi(satir.value(L("DOLUM_ISLEM_ID")), -1) } } };
    co_await SayfaKayitlari::ac(baglam, L("DolumGazAnalizPage"), a);
    if (!ben)
        co_return;
    co_await raporListeMetod();
}

// Gives the three values as text for display: nulls become empty strings and the guid is removed.
QVariantMap RaporGazLabAnalizPageState::analizSonuclari(const QVariantMap &satir)
{
    QVariantMap m = DolumGazAnalizPageState::analizDegerleri(satir);
    for (auto it = m.begin(); it != m.end(); ++it)
        it.value() = metin(it.value());
    m.remove(L("guid"));
    return m;
}

RaporGazLabAnalizPage::RaporGazLabAnalizPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new RaporGazLabAnalizPageState(this))
{
    setObjectName(L("raporGazLabAnalizPage"));
    m_state->baglam = this;
    KwCells sutunlar;
    auto tarih = std::make_shared<KwCell>(L("Tarih"), L("ISLEM_TARIHI"), EnmCellType::dateTime);
    tarih->format = L("dd.MM.yyyy");
    tarih->width = 100;
    auto cins = std::make_shared<KwCell>(L("Tüp Cinsi"), L("TUP_CINSI"));
    auto barkod = std::make_shared<KwCell>(L("Barkod"), L("TUP_BARKOD"));
    barkod->width = 150;
    auto parti = std::make_shared<KwCell>(L("Dolum Parti No"), L("DOLUM_PARTI_NO"));
    parti->width = 150;
    auto sonuc = std::make_shared<KwCell>(L("Analiz sonuçları"), L("TEST_SONUC_JSON"));
    sonuc->width = 560;
    sonuc->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        const QVariantMap d = RaporGazLabAnalizPageState::analizSonuclari(satir);
        auto *ic = new QWidget;
        auto *h = new QHBoxLayout(ic);
        h->setContentsMargins(2, 2, 2, 2);
        // A glyph code of 0 means no icon; the pressure box uses it and shows only its label and
        // value.
        const std::tuple<const char *, const char *, QColor, char16_t> kutular[]
            = { { "Saflık", "saflik", QColor(0x21, 0x96, 0xF3), KwIkon::glifKodu(L("water_drop")) },
                  { "Basınç", "dolumBasinci", QColor(0xFF, 0x98, 0x00), char16_t(0) },
                  { "Sıcaklık", "sicaklik", QColor(0xF4, 0x43, 0x36), KwIkon::glifKodu(L("wb_sunny")) } };
        for (const auto &[baslik, alan, renk, glif] : kutular) {
            auto *k = new QFrame;
            k->setMaximumWidth(180);
            k->setStyleSheet(L("QFrame{background:white;border:1px solid %1;border-radius:6px;}").arg(renk.name()));
            auto *kl = new QHBoxLayout(k);
            kl->setContentsMargins(4, 2, 4, 2);
            if (glif) {
                auto *i = new QLabel;
                i->setStyleSheet(L("border:none;"));
                i->setPixmap(KwIkon::pixmap(glif, renk, 16));
                kl->addWidget(i);
            }
            auto *e = new QLabel(dil(baslik) + L(": "));
            e->setStyleSheet(L("border:none;"));
            kl->addWidget(e);
            auto *v = KwListeParcalari::etiket(d.value(L(alan)).toString());
            v->setObjectName(L(alan));
            v->setStyleSheet(L("border:none;font-weight:bold;"));
            kl->addWidget(v, 1);
            h->addWidget(k);
        }
        h->addStretch(1);
        return KwListeCercevesi::kaydirmali(ic);
    };
    sutunlar << tarih << cins << barkod << parti << sonuc;
    // Must exist before the calls below: tablo() and the drawer's layout both come from this
    // frame.
    m_cerceve = std::make_unique<RaporCercevesi>(this, dil("Lab analiz raporları"), sutunlar);
    QPointer<RaporGazLabAnalizPage> ben(this);
    // A search loads the list at once, unlike the drawer's filters, which wait for the search
    // button.
    m_cerceve->aramaEkle([ben](QString t) {
        if (!ben)
            return;
        ben->m_state->aranan = t;
        ben->m_state->raporListeMetod();
    });
    m_cekmece = m_cerceve->cekmeceEkle([ben] {
        if (ben)
            ben->m_state->raporListeMetod();
    });
    tablo()->onRowTap = [ben](const QVariantMap &s) {
        if (ben)
            ben->m_state->dolumGazAnalizYonetim(s);
    };
    // Runs after failed loads too: the table is then given the kept rows again, and the frame gets
    // the failure along with a callback that repeats the load.
    connect(m_state, &RaporGazLabAnalizPageState::degisti, this, [ben] {
        if (!ben)
            return;
        ben->tablo()->setDataSource(ben->m_state->satirlar);
        ben->m_cerceve->yuklemeSonucu(!ben->m_state->yuklemeHatasi, [ben] {
            if (ben)
                ben->m_state->raporListeMetod();
        });
        // Redrawn after each load because the ramps arrive later than the first drawing; choices
        // made meanwhile survive, as the state holds them.
        ben->cekmeceyiCiz();
    });
    cekmeceyiCiz();
    m_state->initState();
}

// Defined here, where RaporCercevesi.h is included, because deleting the object held by m_cerceve
// needs its complete type.
RaporGazLabAnalizPage::~RaporGazLabAnalizPage() = default;

KwAdvancedTable *RaporGazLabAnalizPage::tablo() const
{
    return m_cerceve->tablo();
}

// Builds the filter fields from the state and lets them write back into it. Changing a date or
// ramp does not load anything by itself.
void RaporGazLabAnalizPage::cekmeceyiCiz()
{
    KwListeCercevesi::temizle(m_cekmece);
    QPointer<RaporGazLabAnalizPage> ben(this);
    RaporGazLabAnalizPageState *s = m_state;
    for (const auto &[baslik, hangisi] : { std::pair { "Tarih1", 1 }, { "Tarih2", 2 } }) {
        KwDateTime::Ayarlar a;
        a.value = (hangisi == 1 ? s->tarih1 : s->tarih2).date();
        auto *etiket = new QLabel(dil(baslik));
        a.title = etiket;
        const int h = hangisi;
        a.onChanged = [s, h](QVariant v) {
            // A value that is not a date, such as a cleared field, is ignored and the former date
            // stays in force.
            if (v.typeId() != QMetaType::QDate)
                return;
            QDateTime &t = h == 1 ? s->tarih1 : s->tarih2;
            // Only the day is replaced; the time of day set when the state was created is kept and
            // sent with the filter.
            t = QDateTime(v.toDate(), t.time());
        };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(L(h == 1 ? "tarih1" : "tarih2"));
        m_cekmece->addWidget(alan);
    }
    m_cekmece->addWidget(new QLabel(dil("Rampa")));
    // The first choice has ID -1, the same number an unreadable selection falls back to, so both
    // mean that no ramp is chosen.
    QVariantList rampalar { QVariantMap { { L("ID"), qint64(-1) }, { L("NAME"), dil("Seçiniz") } } };
    for (const QVariantMap &r : std::as_const(s->rampalar))
        rampalar << QVariantMap { { L("ID"), r.value(L("ID")) }, { L("NAME"), r.value(L("RAMPA_ADI")) } };
    QComboBox *rampa
        = KwListeCercevesi::secimKutusu(rampalar, s->rampaId, [s](const QVariant &v) { s->rampaId = tamsayi(v, -1); });
    rampa->setObjectName(L("rampaFiltresi"));
    m_cekmece->addWidget(rampa);
    auto *ara = new QPushButton(dil("ayar_ara"));
    ara->setObjectName(L("araButonu"));
    connect(ara, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        ben->m_cerceve->cerceve()->cekmeceyiAc(false);
        ben->m_state->raporListeMetod();
    });
    m_cekmece->addWidget(ara);
    m_cekmece->addStretch(1);
}
