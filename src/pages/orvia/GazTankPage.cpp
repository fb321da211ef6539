/*
 * Lists the gas tanks from the service and edits one of them. The list state posts the search
 * text, keeps the rows and an error flag, and its page redraws on degisti(). A row tap or the add
 * button opens the editor, and the list is loaded again once that closes. The editor gathers a
 * warehouse record, the warehouse the tank stands in and the gas it holds, then checks them and
 * posts them as one warehouse record. A successful post emits kapat(), which closes the page.
 */
#include "GazTankPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwListTileSecim.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// ---- the list

GazTankListesiPageState::GazTankListesiPageState(QObject *parent)
    : QObject(parent)
{
}

// Loads the rows for the current aranan. A failed load sets yuklemeHatasi and leaves the earlier
// rows in satirlar, and degisti() goes out either way so that the page can show the error or
// remove it.
QCoro::Task<void> GazTankListesiPageState::gazTankListesiMetod()
{
    QPointer<GazTankListesiPageState> ben(this);
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("aranan"), aranan } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/OrviaDolum/GazTankListesi"), form, s);
    if (!ben)
        co_return;
    // Success needs both code 1 and a list. An empty list is a valid answer and empties the table,
    // while code 1 with another type counts as an error.
    yuklemeHatasi = c.kod() != 1 || c.SonucJSON.typeId() != QMetaType::QVariantList;
    if (!yuklemeHatasi) {
        QList<QVariantMap> l;
        for (const QVariant &v : c.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                l << v.toMap();
        satirlar = l;
    }
    Q_EMIT degisti();
}

// Without a row the "satir" argument is left out of the map, which makes the editor start a new
// tank.
QCoro::Task<void> GazTankListesiPageState::tankEkleGuncelleModal(std::optional<QVariantMap> satir)
{
    QPointer<GazTankListesiPageState> ben(this);
    QVariantMap a;
    if (satir)
        a.insert(L("satir"), *satir);
    co_await SayfaKayitlari::modalAc(baglam, L("GazTankYonetimPage"), a);
    if (!ben)
        co_return;
    // Reloads however the editor was closed, as its result is not looked at.
    co_await gazTankListesiMetod();
}

GazTankListesiPage::GazTankListesiPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new GazTankListesiPageState(this))
{
    setObjectName(L("gazTankListesiPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Tank listesi"));
    QPointer<GazTankListesiPage> ben(this);
    KwSearchBar::Ayarlar a;
    a.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        // The text is stored in the state, so the retry button and the reload after the editor
        // repeat the same search.
        ben->m_state->aranan = t;
        ben->m_state->gazTankListesiMetod();
    };
    cerceve->aramaEkle(a, L("tankArama"));
    KwCells sutunlar;
    // Each pair is a column heading and the key of the row map shown under it.
    for (const auto &[baslik, alan] : { std::pair { "Nr", "NR" }, { "Adı", "NAME" },
             { "Bulunduğu Depo", "BAGLI_DEPO_ADI" }, { "Tank Gaz Cinsi", "GAZ_CINSI" } })
        sutunlar << std::make_shared<KwCell>(L(baslik), L(alan));
    m_tablo = new KwAdvancedTable(sutunlar, {});
    m_tablo->setObjectName(L("tankTablosu"));
    m_tablo->onRowTap = [ben](const QVariantMap &s) {
        if (ben)
            ben->m_state->tankEkleGuncelleModal(s);
    };
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    cerceve->govdeEkle(m_tablo);
    QToolButton *ekle = cerceve->altEylemEkle(L("tankEkleButonu"), KwIkon::glifKodu(L("add")));
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tankEkleGuncelleModal(std::nullopt);
    });
    connect(m_state, &GazTankListesiPageState::degisti, this, [ben] {
        if (!ben)
            return;
        ben->m_tablo->setDataSource(ben->m_state->satirlar);
        KwListeParcalari::yuklemeHatasiGoster(ben->m_hataYeri, ben->m_state->yuklemeHatasi, [ben] {
            if (ben)
                ben->m_state->gazTankListesiMetod();
        });
    });
    m_state->gazTankListesiMetod();
}

// ---- the editor

QVariantMap GazTankYonetimPageState::yeniTank()
{
    // The record a new tank starts from. LONGITUDE and LATITUTE are text and hold "-1" until
    // islemiTamamla() writes the chosen warehouse and gas into them.
    return { { L("LOGICALREF"), qint64(-1) }, { L("NAME"), QString() }, { L("LONGITUDE"), L("-1") },
        { L("LATITUTE"), L("-1") } };
}

GazTankYonetimPageState::GazTankYonetimPageState(std::optional<QVariantMap> s, QObject *parent)
    : QObject(parent)
    , satir(std::move(s))
    , kayit(yeniTank())
{
    // An existing tank is not ready until alanlariDoldur() has fetched its record; until then
    // kayit is still the blank one from yeniTank().
    kayitHazir = yeni();
}

// Fills the editor for an existing tank. The gas and the warehouse come from local tables before
// the first wait, the full record from the service after it. For a new tank it returns at once and
// emits nothing.
QCoro::Task<void> GazTankYonetimPageState::alanlariDoldur()
{
    QPointer<GazTankYonetimPageState> ben(this);
    if (!satir)
        co_return;
    // value(0) gives an empty map when nothing matches; gaz then stays unset and the user has to
    // pick one before saving.
    const QVariantMap g
        = m_viewStok
              .getAll({ { L("LOGICALREF"), satir->value(L("GAZ_STOK_LOGICALREF")) }, { L("MAINUNIT"), qint64(1) } }, 1)
              .value(0);
    if (!g.isEmpty())
        gaz = g;
    const QVariantMap d = m_depo.getAll({ { L("NR"), satir->value(L("BAGLI_DEPO_NUMARASI")) } }, 1).value(0);
    if (!d.isEmpty())
        rampaDeposu = d;
    const KavHttp::Form form { { L("id"), QString::number(tamsayi(satir->value(L("LOGICALREF")), -1)) } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/Tanimlamalar/DepoGetirID"), form);
    if (!ben)
        co_return;
    // If the record does not arrive, kayitHazir stays false and saving is refused. The signal
    // below still goes out.
    if (c.kod() == 1 && c.SonucJSON.typeId() == QMetaType::QVariantMap && !c.SonucJSON.toMap().isEmpty()) {
        kayit = c.SonucJSON.toMap();
        kayitHazir = true;
    }
    Q_EMIT degisti();
}

QCoro::Task<void> GazTankYonetimPageState::depoSecModal(Secim hangisi)
{
    QPointer<GazTankYonetimPageState> ben(this);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("DepoListePage"));
    // Closing the picker without a choice brings no filled map, and the earlier selection stays.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    if (hangisi == Secim::Devralinan) {
        // the tank is saved as that warehouse
        devralinan = sonuc.toMap();
        // Replaces the whole record, so a tank name typed before is lost to the chosen warehouse's
        // NAME.
        kayit = sonuc.toMap();
    } else {
        rampaDeposu = sonuc.toMap();
    }
    Q_EMIT degisti();
}

void GazTankYonetimPageState::secimiTemizle(Secim hangisi)
{
    if (hangisi == Secim::Devralinan) {
        // back to a new tank: the taken-over warehouse's number and columns must not be
        // saved as a second warehouse
        devralinan.reset();
        kayit = yeniTank();
    } else {
        rampaDeposu.reset();
    }
    Q_EMIT degisti();
}

QCoro::Task<void> GazTankYonetimPageState::gazCinsiSecModal()
{
    QPointer<GazTankYonetimPageState> ben(this);
    // Opens the item list already filtered to OZEL_KOD "GAZ", with selection of several items
    // turned off.
    const QVariantMap filtre { { L("MIKTAR"), 0 }, { L("OPERATOR"), 0 }, { L("KATEGORI"), L("Tümü") },
        { L("YETKI_KOD"), QString() }, { L("OZEL_KOD"), L("GAZ") }, { L("OZEL_KOD2"), QString() },
        { L("OZEL_KOD3"), QString() }, { L("OZEL_KOD4"), QString() }, { L("OZEL_KOD5"), QString() } };
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("bulunanUrunler"), QVariantList() }, { L("haricUrunRefleri"), QVariantList() },
        { L("tumunuSecGoster"), false }, { L("baslangicFiltresi"), filtre } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    gaz = sonuc.toMap();
    Q_EMIT degisti();
}

void GazTankYonetimPageState::gazTemizle()
{
    gaz.reset();
    Q_EMIT degisti();
}

// Returns one line per missing entry, and empty text when the tank can be saved. With just the
// name filled in, the result has two lines: one for the warehouse and one for the gas.
QString GazTankYonetimPageState::eksikler() const
{
    QString m;
    if (!rampaDeposu)
        m += dil("- Lütfen bağlı depo bilgisini seçiniz.") + L("\r\n");
    if (!gaz)
        m += dil("- Lütfen tanktaki gaz bilgisini giriniz.") + L("\r\n");
    if (metin(kayit.value(L("NAME"))).isEmpty())
        m += dil("- Lütfen tank adını giriniz.") + L(" \r\n");
    return m;
}

QCoro::Task<bool> GazTankYonetimPageState::boslukKontrol()
{
    const QString m = eksikler();
    if (m.isEmpty())
        co_return true;
    KwDialogs dialogs;
    co_await dialogs.showAlert(baglam, dil("Uyarı"), m, false);
    co_return false;
}

// Checks the entries, then the record, then posts. The first check also guarantees that
// rampaDeposu and gaz hold a value, which the dereferences below rely on.
QCoro::Task<void> GazTankYonetimPageState::islemiTamamla()
{
    QPointer<GazTankYonetimPageState> ben(this);
    const bool tamam = co_await boslukKontrol();
    if (!ben || !tamam)
        co_return;
    // Without this stop, an existing tank whose record failed to load would be posted from the
    // blank record with LOGICALREF -1, not under its own number.
    if (!kayitHazir) {
        KwDialogs dialogs;
        co_await dialogs.showAlert(baglam, dil("Hata"), dil("İşlem sırasında hata oluştu"), false);
        co_return;
    }
    // Works on a copy, so a failed post leaves kayit as it was. The links travel in the coordinate
    // fields as text: a warehouse with NR 5 and a gas with LOGICALREF 120 give LONGITUDE "5" and
    // LATITUTE "120".
    QVariantMap k = kayit;
    k.insert(L("LONGITUDE"), QString::number(tamsayi(rampaDeposu->value(L("NR")), -1)));
    k.insert(L("LATITUTE"), QString::number(tamsayi(gaz->value(L("LOGICALREF")), -1)));
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("depoJson"), QString::fromUtf8(KavJson::yaz(k)) } };
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/Tanimlamalar/DepoEkleGuncelle"), form, s);
    if (!ben)
        co_return;
    if (c.kod() == 1) {
        Q_EMIT kapat();
        co_return;
    }
    // The page stays open after a failure, and the user can press save again with the same
    // entries.
    KwDialogs dialogs;
    co_await dialogs.showAlert(baglam, dil("Hata"), dil("İşlem sırasında hata oluştu"), false);
}

GazTankYonetimPage::GazTankYonetimPage(std::optional<QVariantMap> satir, QWidget *parent)
    : QWidget(parent)
    , m_state(new GazTankYonetimPageState(std::move(satir), this))
{
    setObjectName(L("gazTankYonetimPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Tank Yönetimi"));
    m_alanlar = cerceve->listeEkle();
    QPointer<GazTankYonetimPage> ben(this);
    QToolButton *kaydet = cerceve->altEylemEkle(L("kaydetButonu"), KwIkon::glifKodu(L("check")));
    connect(kaydet, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->islemiTamamla();
    });
    // Queued because secimiTemizle() and gazTemizle() emit from inside a tile's own callback; a
    // direct call would have ciz() clear that tile while its callback is still running.
    connect(m_state, &GazTankYonetimPageState::degisti, this, &GazTankYonetimPage::ciz, Qt::QueuedConnection);
    connect(m_state, &GazTankYonetimPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // Runs up to its first wait before returning, so the ciz() below can already show the gas and
    // warehouse found locally. The name follows with the service's answer.
    m_state->alanlariDoldur();
    ciz();
}

void GazTankYonetimPage::ciz()
{
    KwListeCercevesi::temizle(m_alanlar);
    QPointer<GazTankYonetimPage> ben(this);
    GazTankYonetimPageState *s = m_state;
    const QColor tema = Static::renkGetir();
    using Secim = GazTankYonetimPageState::Secim;
    // Builds one selection tile. An unset record leaves a.record at its default and the
    // placeholder text invites a tap; onTap opens the picker and onClear drops the choice.
    auto secici = [&](const char *ad, const char *baslik, char16_t glif, const std::optional<QVariantMap> &kayit,
                      std::function<void()> sec, std::function<void()> temizle) {
        KwListTileSecim::Ayarlar a;
        a.title = dil(baslik);
        if (kayit)
            a.record = *kayit;
        a.key = L("NAME");
        a.placeholder = dil("Seçmek için dokunun");
        a.icon = KwIkon::ikon(glif, tema);
        a.onTap = std::move(sec);
        a.onClear = std::move(temizle);
        auto *w = new KwListTileSecim(a);
        w->setObjectName(L(ad));
        m_alanlar->addWidget(w);
    };
    // Taking over an existing warehouse is offered for a new tank only, since it replaces the
    // record that gets saved.
    if (s->yeni()) {
        secici(
            "devralinanDepo", "Daha önceki tanımlamalardan getir", KwIkon::glifKodu(L("warehouse")), s->devralinan,
            [ben] {
                if (ben)
                    ben->m_state->depoSecModal(Secim::Devralinan);
            },
            [ben] {
                if (ben)
                    ben->m_state->secimiTemizle(Secim::Devralinan);
            });
        auto *cizgi = new QFrame;
        cizgi->setFixedHeight(3);
        cizgi->setStyleSheet(L("background:#9E9E9E;"));
        m_alanlar->addWidget(cizgi);
    }
    KwInputField::Ayarlar a;
    a.value = metin(s->kayit.value(L("NAME")));
    a.labeltext = dil("Tank Adı");
    // Writes straight into kayit without degisti(), so typing does not rebuild the field. Later
    // redraws read the name back from kayit and so keep it.
    a.onChange = [s](QString t) { s->kayit.insert(L("NAME"), t); };
    auto *ad = new KwInputField(a);
    ad->setObjectName(L("tankAdi"));
    m_alanlar->addWidget(ad);
    secici(
        "rampaDeposu", "Tankın bulunduğu depo", KwIkon::glifKodu(L("warehouse")), s->rampaDeposu,
        [ben] {
            if (ben)
                ben->m_state->depoSecModal(Secim::RampaDeposu);
        },
        [ben] {
            if (ben)
                ben->m_state->secimiTemizle(Secim::RampaDeposu);
        });
    secici(
        "gazCinsi", "Tankta bulunan gaz cinsi", KwIkon::glifKodu(L("gas_meter")), s->gaz,
        [ben] {
            if (ben)
                ben->m_state->gazCinsiSecModal();
        },
        [ben] {
            if (ben)
                ben->m_state->gazTemizle();
        });
    m_alanlar->addStretch(1);
}
