/*
 * Lists the filling ramps and edits one of them; each page pairs a state object, which holds the
 * data and calls the backend, with a widget that draws it. The list state loads rows for the
 * current search text and emits degisti(), which redraws the list. A row or the add button opens
 * the editor as a modal, and the list reloads when that closes. The editor works on a single map,
 * kayit: its fields write straight into it, the gas list is kept there as text, and onayla() sends
 * the whole map.
 */
#include "DolumRampalariPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

// A missing key and a null value both give empty text, so the labels and the emptiness tests in
// onayla() need no null case of their own.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

const QColor turuncu(0xFF, 0x57, 0x22);

} // namespace

// ---- the list

DolumRampalariPageState::DolumRampalariPageState(QObject *parent)
    : QObject(parent)
{
}

// A result without a value leaves the rows already shown and emits nothing, while an empty list is
// a value and clears the page.
QCoro::Task<void> DolumRampalariPageState::rampalariGetir()
{
    // Callers drop the returned task and the coroutine runs on without them, so this state may be
    // deleted while the service answers. No member may be touched after a co_await until ben has
    // been tested.
    QPointer<DolumRampalariPageState> ben(this);
    const std::optional<QList<QVariantMap>> l = co_await m_dolum.getDolumRampalari(aranan);
    if (!ben || !l)
        co_return;
    rampalar = *l;
    Q_EMIT degisti();
}

// The record is taken by value, so the coroutine keeps its own copy while the modal is open, even
// if a reload replaces rampalar meanwhile.
QCoro::Task<void> DolumRampalariPageState::rampaYonetim(std::optional<QVariantMap> rampa)
{
    QPointer<DolumRampalariPageState> ben(this);
    QVariantMap a;
    if (rampa)
        a.insert(L("rampa"), *rampa);
    co_await SayfaKayitlari::modalAc(baglam, L("DolumRampalariYonetimPage"), a);
    if (!ben)
        co_return;
    // Runs whether the editor saved, deleted or was just closed, because its result is not looked
    // at. aranan is unchanged, so the same search still applies.
    co_await rampalariGetir();
}

DolumRampalariPage::DolumRampalariPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new DolumRampalariPageState(this))
{
    setObjectName(L("dolumRampalariPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Dolum Rampaları"));
    QPointer<DolumRampalariPage> ben(this);
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("rampaEkleButonu"));
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->rampaYonetim(std::nullopt);
    });
    KwSearchBar::Ayarlar a;
    a.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        // Kept in the state rather than passed along, so that the reload after an edit repeats
        // this search.
        ben->m_state->aranan = t;
        ben->m_state->rampalariGetir();
    };
    cerceve->aramaEkle(a, L("rampaArama"));
    m_liste = cerceve->listeEkle();
    // Connected before the first load, because the coroutine starts inside the call itself and
    // could emit before it returns.
    connect(m_state, &DolumRampalariPageState::degisti, this, &DolumRampalariPage::ciz, Qt::QueuedConnection);
    m_state->rampalariGetir();
    ciz();
}

void DolumRampalariPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<DolumRampalariPage> ben(this);
    for (const QVariantMap &r : std::as_const(m_state->rampalar)) {
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(L("rampaSatiri"));
        auto *h = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("blur_linear")), turuncu, 28));
        h->addWidget(ikon);
        auto *sol = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(r.value(L("RAMPA_ADI"))));
        // Names come from data; as plain text, markup characters in them show literally instead of
        // being rendered.
        ad->setTextFormat(Qt::PlainText);
        QFont f = ad->font();
        f.setBold(true);
        ad->setFont(f);
        sol->addWidget(ad);
        auto *alt = KwListeParcalari::etiket(L("(") + metin(r.value(L("SERI_NO"))) + L(")  ") + metin(r.value(L("DEPO_ADI"))));
        alt->setTextFormat(Qt::PlainText);
        sol->addWidget(alt);
        h->addLayout(sol, 1);
        h->addWidget(KwListeParcalari::etiket(QString::number(tamsayi(r.value(L("RAMPA_TUP_ADETI")), 0))));
        // The closure holds a copy of the record as drawn, so a click opens the ramp this row
        // shows even if rampalar has been replaced and the redraw is still queued.
        connect(satir, &KwTiklanabilir::tiklandi, this, [ben, r] {
            if (ben)
                ben->m_state->rampaYonetim(r);
        });
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    m_liste->addStretch(1);
}

// ---- the editor

QVariantMap DolumRampalariYonetimPageState::yeniRampa()
{
    // The two -1 values carry meaning: the editor offers deletion only for an ID above 0, and
    // onayla() refuses a DEPO_NR of -1 until a warehouse is chosen.
    return { { L("ID"), qint64(-1) }, { L("RAMPA_TUP_ADETI"), qint64(1) }, { L("DEPO_NR"), qint64(-1) },
        { L("SERI_NO_ARTAN"), qint64(1) }, { L("TGK_KONTROLU"), qint64(1) }, { L("FIRMA_NR"), qint64(1) },
        { L("RAMPA_ADI"), QString() }, { L("ADI"), QString() }, { L("SERI_NO"), QString() },
        { L("DOLDURULAN_GAZ_ID_ARRAY"), QString() } };
}

// Warehouses are read here because the page copies depolar into its select box once, while it is
// being built. The degisti() that gazlariGetir() emits from here has no listener yet, so the page
// draws the first gas rows itself.
DolumRampalariYonetimPageState::DolumRampalariYonetimPageState(std::optional<QVariantMap> rampa, QObject *parent)
    : QObject(parent)
    , kayit(rampa ? *rampa : yeniRampa())
{
    // The name is read from RAMPA_ADI but edited and checked under ADI. Without this copy an
    // existing ramp would open with an empty name field and onayla() would refuse it.
    kayit.insert(L("ADI"), metin(kayit.value(L("RAMPA_ADI"))));
    depolariGetir();
    gazlariGetir();
}

void DolumRampalariYonetimPageState::depolariGetir()
{
    depolar = m_depo.getAll();
}

// Rebuilds gazSatirlari from the list text in kayit. An empty list skips the query, since "in ()"
// is not portable SQL, but still emits so that the last removed row disappears from the page.
void DolumRampalariYonetimPageState::gazlariGetir()
{
    const QList<qint64> gazlar = DolumBack::gazListesi(kayit.value(L("DOLDURULAN_GAZ_ID_ARRAY")));
    gazSatirlari.clear();
    if (!gazlar.isEmpty()) {
        QStringList yer;
        QVariantList degerler;
        for (const qint64 g : gazlar) {
            yer << L("?");
            degerler << g;
        }
        // One placeholder is bound per entry: gases 5, 9, 5 give "LOGICALREF in (?,?,?) and
        // MAINUNIT=1" with three values. The query may return a matching row once and in another
        // order, which the loops below put right.
        const QList<QVariantMap> satirlar = m_viewStok.getAllWithSpecificQuery(
            L("LOGICALREF in (") + yer.join(QLatin1Char(',')) + L(") and MAINUNIT=1"), degerler);
        // one row per entry of the list, in its order: a gas added twice shows twice
        for (const qint64 g : gazlar)
            for (const QVariantMap &s : satirlar)
                if (tamsayi(s.value(L("LOGICALREF")), -1) == g) {
                    // Stops at the first match, so several rows for one gas still give one line. A
                    // gas with no matching row gets no line, yet its reference stays in kayit.
                    gazSatirlari << s;
                    break;
                }
    }
    Q_EMIT degisti();
}

QCoro::Task<void> DolumRampalariYonetimPageState::gazEkle()
{
    QPointer<DolumRampalariYonetimPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("GazCinsleriPage"), a);
    // Anything but a map means no gas was picked, and the list stays as it is.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    bool ok = false;
    // A missing or non-numeric reference leaves ok false and adds nothing; without that test it
    // would go into the list as gas 0.
    const qint64 ref = sonuc.toMap().value(L("LOGICALREF")).toString().toLongLong(&ok);
    if (ok)
        gazEkleSil(ref, true);
}

// Reads the list text, changes it and writes it back, then rebuilds the rows from it, so the text
// in kayit remains the single source. Since removal goes by value, deleting the last row of 5, 9,
// 5 takes out the first 5 and leaves 9, 5.
void DolumRampalariYonetimPageState::gazEkleSil(qint64 gaz, bool tersIslem)
{
    // an unreadable piece is dropped alone; the readable gases stay
    QList<qint64> gazlar = DolumBack::gazListesi(kayit.value(L("DOLDURULAN_GAZ_ID_ARRAY")));
    if (tersIslem)
        gazlar << gaz;
    else
        gazlar.removeOne(gaz);
    kayit.insert(L("DOLDURULAN_GAZ_ID_ARRAY"), DolumBack::gazListesiMetni(gazlar));
    gazlariGetir();
}

void DolumRampalariYonetimPageState::alanYaz(const QString &anahtar, const QString &deger)
{
    // No degisti() here: the field already shows what was typed, and the signal redraws only the
    // gas rows.
    kayit.insert(anahtar, deger);
}

void DolumRampalariYonetimPageState::sayiYaz(const QString &anahtar, qint64 deger)
{
    kayit.insert(anahtar, deger);
}

// The question can stay open while the page goes away, so the state is tested before the record is
// read and again before kapat() is emitted.
QCoro::Task<void> DolumRampalariYonetimPageState::rampaSil()
{
    QPointer<DolumRampalariYonetimPageState> ben(this);
    KwDialogs dialogs;
    const bool evet = co_await dialogs.silmeSor(baglam, dil("Uyarı"), dil("Rampa silinecektir. Onaylıyor musunuz?"));
    if (!ben || !evet)
        co_return;
    co_await m_dolum.rampaSil(tamsayi(kayit.value(L("ID")), -1));
    if (ben)
        Q_EMIT kapat();
}

QCoro::Task<void> DolumRampalariYonetimPageState::onayla()
{
    QPointer<DolumRampalariYonetimPageState> ben(this);
    // A warehouse number of 0 passes, as only -1 and below count as not chosen. The input is
    // checked before the first wait, so a refused record never reaches the service.
    if (metin(kayit.value(L("ADI"))).isEmpty() || tamsayi(kayit.value(L("DEPO_NR")), -1) <= -1
        || metin(kayit.value(L("DOLDURULAN_GAZ_ID_ARRAY"))).isEmpty()) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Lütfen boşlukları doldurunuz."), 1000);
        co_return;
    }
    const qint64 sonuc = co_await m_dolum.rampaEkleGuncelle(kayit);
    // Only 1 counts as saved. Any other result keeps the editor open with the entered values still
    // in kayit.
    if (!ben || sonuc != 1)
        co_return;
    KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarıyla tamamlandı."), 1000);
    Q_EMIT kapat();
}

DolumRampalariYonetimPage::DolumRampalariYonetimPage(std::optional<QVariantMap> rampa, QWidget *parent)
    : QWidget(parent)
    , m_state(new DolumRampalariYonetimPageState(std::move(rampa), this))
{
    setObjectName(L("dolumRampalariYonetimPage"));
    m_state->baglam = this;
    DolumRampalariYonetimPageState *s = m_state;
    const QString ad = metin(s->kayit.value(L("ADI")));
    // The title is taken once from the stored name and does not follow later typing; a new ramp
    // has no name and gets the general title.
    auto *cerceve = new KwListeCercevesi(this, ad.isEmpty() ? dil("Dolum Rampa Yönetim") : ad);
    QPointer<DolumRampalariYonetimPage> ben(this);
    QToolButton *kaydet = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("check")), L("kaydetButonu"));
    connect(kaydet, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->onayla();
    });
    QVBoxLayout *l = cerceve->listeEkle();
    // A new ramp carries ID -1 and so has nothing to delete.
    if (tamsayi(s->kayit.value(L("ID")), -1) > 0) {
        auto *sil = new QPushButton(KwIkon::ikon(KwIkon::sil, Qt::red), dil("Rampayı Sil"));
        sil->setObjectName(L("rampaSilButonu"));
        sil->setFlat(true);
        sil->setStyleSheet(L("color:#F44336;text-align:left;"));
        connect(sil, &QPushButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->rampaSil();
        });
        l->addWidget(sil);
    }
    for (const auto &[anahtar, baslik] : { std::pair { "ADI", "Rampa Adı" }, { "RAMPA_TUP_ADETI", "Rampa Tüp Adeti" },
             { "SERI_NO", "Seri No" }, { "SERI_NO_ARTAN", "Seri No Artan" } }) {
        // An own QString for the closures below, which outlive this pass of the loop. It is also
        // the key in kayit and the widget's object name, so the three stay in step.
        const QString k = L(anahtar);
        QWidget *alan = nullptr;
        if (k == QLatin1String("RAMPA_TUP_ADETI") || k == QLatin1String("SERI_NO_ARTAN")) {
            // whole numbers, never negative
            KwSayiAlani::Ayarlar a;
            a.etiket = dil(baslik);
            a.deger = double(tamsayi(s->kayit.value(k), 0));
            a.tamSayi = true;
            a.degisti = [s, k](double d) { s->sayiYaz(k, qint64(d)); };
            alan = new KwSayiAlani(a);
        } else {
            KwInputField::Ayarlar a;
            a.value = metin(s->kayit.value(k));
            a.labeltext = dil(baslik);
            a.onChange = [s, k](QString t) { s->alanYaz(k, t); };
            alan = new KwInputField(a);
        }
        alan->setObjectName(k);
        l->addWidget(alan);
    }
    QVariantList depolar;
    for (const QVariantMap &d : std::as_const(s->depolar))
        depolar << d;
    // The box shows NAME and stores NR. A value that is no number becomes -1, which onayla() then
    // refuses as no warehouse.
    auto *depo = new KwSelectBox(dil("Depo"), depolar, s->kayit.value(L("DEPO_NR")), L("NR"), L("NAME"),
        [s](QVariant v) { s->kayit.insert(L("DEPO_NR"), tamsayi(v, -1)); });
    depo->setObjectName(L("depoKutusu"));
    l->addWidget(depo);
    auto *gaz = new QCheckBox(dil("Gaz Kullanım"));
    gaz->setObjectName(L("gazKontrolu"));
    gaz->setToolTip(dil("Gaz kullanımı kontrolü"));
    gaz->setChecked(tamsayi(s->kayit.value(L("TGK_KONTROLU")), 0) == 1);
    // Connected after setChecked(), so opening a ramp does not write to the record; the stored
    // value changes only when the user toggles the box.
    connect(gaz, &QCheckBox::toggled, this, [s](bool d) { s->kayit.insert(L("TGK_KONTROLU"), qint64(d ? 1 : 0)); });
    l->addWidget(gaz);
    auto *altBaslik = new QLabel(dil("Gaz kullanımı kontrolü"));
    altBaslik->setStyleSheet(L("color:grey;"));
    l->addWidget(altBaslik);
    auto *baslikSatiri = new QHBoxLayout;
    auto *gazBasligi = new QLabel(dil("Dolum Gazları"));
    QFont f = gazBasligi->font();
    f.setBold(true);
    gazBasligi->setFont(f);
    baslikSatiri->addWidget(gazBasligi, 1);
    auto *ekle = KwListeCercevesi::ikonButonu(L("gazEkleButonu"), KwIkon::glifKodu(L("add")), turuncu);
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->gazEkle();
    });
    baslikSatiri->addWidget(ekle);
    l->addLayout(baslikSatiri);
    auto *gazlar = new QWidget;
    m_gazlar = new QVBoxLayout(gazlar);
    m_gazlar->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gazlar);
    l->addStretch(1);

    // Queued because gazEkleSil() emits from within the click of a row's delete button: a direct
    // call would clear that button while its signal is still running. Only the gas rows are
    // redrawn, so the other fields keep their text and focus.
    connect(m_state, &DolumRampalariYonetimPageState::degisti, this, &DolumRampalariYonetimPage::gazlariCiz,
        Qt::QueuedConnection);
    connect(m_state, &DolumRampalariYonetimPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // Needed for the first drawing, since the state emitted during its construction, before the
    // connection above existed.
    gazlariCiz();
}

void DolumRampalariYonetimPage::gazlariCiz()
{
    KwListeCercevesi::temizle(m_gazlar);
    QPointer<DolumRampalariYonetimPage> ben(this);
    for (const QVariantMap &g : std::as_const(m_state->gazSatirlari)) {
        auto *r = new QHBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(g.value(L("NAME"))));
        ad->setTextFormat(Qt::PlainText);
        r->addWidget(ad, 1);
        // Captured as a number rather than a row position, so a click still names the right gas if
        // the list has changed before the redraw.
        const qint64 ref = tamsayi(g.value(L("LOGICALREF")), -1);
        auto *sil = KwListeCercevesi::ikonButonu(L("gazSilButonu"), KwIkon::sil, Qt::red);
        connect(sil, &QToolButton::clicked, this, [ben, ref] {
            if (ben)
                ben->m_state->gazEkleSil(ref, false);
        });
        r->addWidget(sil);
        m_gazlar->addLayout(r);
    }
}
