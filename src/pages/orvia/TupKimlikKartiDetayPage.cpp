/*
 * Shows one card on two tabs, and on a second page the analysis belonging to one of its movements.
 * The general tab is drawn from the card map alone; the movements are fetched by a coroutine that
 * stores the groups and then redraws their tab. Tapping a movement can open a further page, while
 * editing and deleting start from the bar. Since a page may close while a coroutine waits, the
 * coroutines here that go on with the page after a wait hold it in a QPointer and test that first.
 */
#include "TupKimlikKartiDetayPage.h"

#include "BllTupKimlikKarti.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "OrviaTemizle.h"
#include "KwNavigator.h"
#include "KwTable.h"
#include "KwTiklanabilir.h"
#include "KwUcluGrup.h"
#include "Ortak.h"
#include "OrviaYetkileri.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TupKimlikKartiYonetimPage.h"
#include "TupKimlikKartlariPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t tupGlif = 0xe1b1;
const QColor derinTuruncu(0xFF, 0x57, 0x22);

// A missing key and a null value both give an empty text, so a tile is still drawn for a field the
// card lacks.
QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

// A date that is missing or can't be read is replaced by midnight of the fallback day. With yoksa
// 3 May 2024 and no value under the key, the tile shows 3 May 2024, 00:00, in the format of
// formatDatetime.
QString tarih(const QVariantMap &m, const char *k, const QDate &yoksa)
{
    const auto t = KavTarih::oku(metin(m, k));
    return Ortak::formatDatetime(t && t->gecerli() ? t->zaman : QDateTime(yoksa, QTime(0, 0)));
}

QWidget *kutucuk(const TupKimlikKartiDetayPage::Bilgi &b)
{
    auto *t = new KwTiklanabilir;
    // The object name uses the untranslated label, so it stays the same in each language; the
    // visible label is translated further down.
    t->setObjectName(L("bilgi_") + b.etiket);
    auto *h = new QHBoxLayout(t);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::bilgi, derinTuruncu, 24));
    h->addWidget(ikon);
    auto *v = new QVBoxLayout;
    auto *deger = new QLabel(b.deger);
    deger->setObjectName(L("bilgiDegeri"));
    // Without this QLabel would guess the format and could render a value that looks like markup
    // instead of showing its characters.
    deger->setTextFormat(Qt::PlainText);
    v->addWidget(deger);
    auto *etiket = new QLabel(Static::getLangData(b.etiket));
    QFont f = etiket->font();
    f.setBold(true);
    etiket->setFont(f);
    v->addWidget(etiket);
    h->addLayout(v, 1);
    // The handler keeps its own copy, because b refers to a list that is gone by the time the tile
    // is tapped.
    const QString kopya = b.deger;
    QObject::connect(t, &KwTiklanabilir::tiklandi, t, [kopya] { QApplication::clipboard()->setText(kopya); });
    return t;
}

} // namespace

// The inner lists decide the layout: genelCiz draws a list of one as a single tile and a longer
// one as a group. Dates the card lacks fall back to bugun, except the registration date, which
// falls back to 1 January 1970.
QList<QList<TupKimlikKartiDetayPage::Bilgi>> TupKimlikKartiDetayPage::genelBilgiler(
    const QVariantMap &k, const QDate &bugun)
{
    const QDate epoch(1970, 1, 1);
    return {
        { { L("Bağlı Stok"), metin(k, "TUP_STOK_ADI") } },
        { { L("Barkod Numarası"), metin(k, "SERI_NO") }, { L("Üretici Seri No"), metin(k, "SERI_NO_URETICI") },
            { L("Bakanlık Seri No"), metin(k, "SERI_NO_SANBAK") } },
        { { L("Entegre Seri No"), metin(k, "SERI_NO_ENT") } },
        { { L("Tüp Sahibi"), metin(k, "TUP_SAHIBI") } },
        { { L("Son Durum Müşteri"), metin(k, "SON_DURUM_MUSTERI") } },
        { { L("Üretim Tarihi"), tarih(k, "URETIM_TARIHI", bugun) } },
        { { L("STT  -  GTT"),
            tarih(k, "SON_TEST_TARIHI", bugun) + L("   -   ") + tarih(k, "GELECEK_TEST_TARIHI", bugun) } },
        { { L("Tüp Kayıt Tarihi"), tarih(k, "ISLEM_TARIHI", epoch) } },
        { { L("İşlemi yapan kullanıcı"), metin(k, "ISLEMI_YAPAN_KULLANICI") } },
        { { L("Son Hareket"), metin(k, "HAREKET_DURUM_ADI") } },
        { { L("Üretici Firma"), metin(k, "URETICI_FIRMA_UNVAN") } },
        { { L("Son Durum Depo"), metin(k, "SON_DURUM_DEPO") } },
        { { L("İşletme Basıncı"), metin(k, "ISLETME_BASINCI") }, { L("Test Basıncı"), metin(k, "TEST_BASINCI") },
            { L("Standart No"), metin(k, "STANDART_NO") } },
        { { L("Pi Kontrol"), metin(k, "PI_KONTROL") }, { L("Et Kalınlığı"), metin(k, "TUP_ET_KALINLIGI") },
            { L("Ağırlık"), metin(k, "TUP_AGIRLIK") } },
        { { L("Hacim"), metin(k, "TUP_SU_HACMI") }, { L("Son Test Firma"), metin(k, "SON_TEST_YAPAN_KURULUS") },
            { L("Ek Barkod"), metin(k, "EK_BARKOD") } },
    };
}

// The tab layouts must exist before anything is drawn, as kaydirmaliListe fills in m_genel and
// m_hareketler. The general tab is complete when the constructor ends; the movements follow once
// the service has answered, since the task is started here and not awaited.
TupKimlikKartiDetayPage::TupKimlikKartiDetayPage(QVariantMap kart, int ilkSekme, QWidget *parent)
    : QWidget(parent)
    , m_kart(std::move(kart))
{
    setObjectName(L("tupKimlikKartiDetayPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("Tüp Kimlik Kartı Detay"));
    kok->addWidget(cubuk);
    QPointer<TupKimlikKartiDetayPage> ben(this);
    // Without the right the button is not created at all; tupSilMetod tests the right again on its
    // own.
    if (OrviaYetkileri::silebilir()) {
        QToolButton *sil = cubuk->ikonAksiyonu(KwIkon::sil, L("silButonu"));
        connect(sil, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->tupSilMetod();
        });
    }
    QToolButton *duzenleB = cubuk->ikonAksiyonu(KwIkon::duzenle, L("duzenleButonu"));
    connect(duzenleB, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->duzenle();
    });
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->setObjectName(L("sekmeler"));
    m_sekmeler->addTab(KwListeCercevesi::kaydirmaliListe(&m_genel), dil("Genel Bilgiler"));
    m_sekmeler->addTab(KwListeCercevesi::kaydirmaliListe(&m_hareketler), dil("Hareketler"));
    // The index follows the order of the two addTab calls, so 0 opens the general data and 1 the
    // movements.
    m_sekmeler->setCurrentIndex(ilkSekme);
    kok->addWidget(m_sekmeler, 1);
    genelCiz();
    hareketleriGetir();
}

void TupKimlikKartiDetayPage::genelCiz()
{
    // This runs again after an edit is stored, so the tiles of the old card have to go first.
    orviaTemizle(m_genel);
    for (const QList<Bilgi> &g : genelBilgiler(m_kart, QDate::currentDate())) {
        if (g.size() == 1) {
            m_genel->addWidget(kutucuk(g.first()));
        } else {
            QList<QWidget *> l;
            for (const Bilgi &b : g)
                l << kutucuk(b);
            m_genel->addWidget(new KwUcluGrup(l));
        }
        KwListeCercevesi::ayracEkle(m_genel);
    }
    m_genel->addStretch(1);
}

QCoro::Task<void> TupKimlikKartiDetayPage::hareketleriGetir()
{
    QPointer<TupKimlikKartiDetayPage> ben(this);
    // Each query takes the next number, and an answer counts only while its number is still the
    // latest. If the box is toggled while query 1 is pending, query 2 starts and m_sorguNo becomes
    // 2; answer 1 then finds 1 != 2 and is dropped, even if it comes last.
    const int no = ++m_sorguNo;
    TupYasamDongusuRaporlarBack::Sorgu s;
    s.tkkID = m_kart.value(L("ID")).toLongLong();
    // The card id is sent in both modes; the serial number is added only when the movements are
    // wanted by serial, and is left empty otherwise.
    s.seriNo = m_seriBazli ? metin(m_kart, "SERI_NO") : QString();
    TupYasamDongusuRaporlarBack raporlar;
    const std::optional<QVariantList> l = co_await raporlar.tupGazRaporlar(s);
    // the answer of the latest query is the one shown; a failed one keeps the rows
    if (!ben || no != ben->m_sorguNo)
        co_return;
    // Nothing in l means the query failed, while an empty list is a valid answer without
    // movements. The flag is set anew by each accepted answer, so a good one also takes the error
    // notice away.
    ben->m_yuklemeHatasi = !l;
    if (l)
        ben->m_gruplar = *l;
    ben->hareketlerCiz();
}

void TupKimlikKartiDetayPage::seriBazliDegistir(bool seri)
{
    m_seriBazli = seri;
    // Drawn once before the query, so the new check box already shows the chosen mode over the old
    // rows; the answer then draws the tab again.
    hareketlerCiz();
    hareketleriGetir();
}

void TupKimlikKartiDetayPage::hareketlerCiz()
{
    orviaTemizle(m_hareketler);
    QPointer<TupKimlikKartiDetayPage> ben(this);
    // The error notice does not stop the loop below: after a failed reload the rows kept from the
    // last good answer appear beneath it. The notice for an empty list appears only when the query
    // succeeded.
    if (m_yuklemeHatasi)
        KwListeCercevesi::yuklemeHatasiEkle(m_hareketler, [ben] {
            if (ben)
                ben->hareketleriGetir();
        });
    else if (m_gruplar.isEmpty())
        KwListeCercevesi::durumEkle(m_hareketler, KwListeCercevesi::Durum::Bos);
    for (int i = 0; i < m_gruplar.size(); ++i) {
        const QVariantMap g = m_gruplar.at(i).toMap();
        // The check box applies to the whole list, so it is put above the first group and not
        // repeated for the others.
        if (i == 0) {
            auto *baslik = new QWidget;
            baslik->setAutoFillBackground(true);
            QPalette p = baslik->palette();
            p.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
            baslik->setPalette(p);
            auto *h = new QHBoxLayout(baslik);
            auto *kutu = new QCheckBox(dil("Seri No Bazlı Hareketler"));
            kutu->setObjectName(L("seriBazliKutusu"));
            // Set before toggled is connected; the other way round, drawing the box could itself
            // start a new query.
            kutu->setChecked(m_seriBazli);
            QFont f = kutu->font();
            f.setBold(true);
            kutu->setFont(f);
            connect(kutu, &QCheckBox::toggled, this, [ben](bool d) {
                if (ben)
                    ben->seriBazliDegistir(d);
            });
            h->addWidget(kutu);
            m_hareketler->addWidget(baslik);
        }
        auto *seri = new QWidget;
        auto *sh = new QHBoxLayout(seri);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(tupGlif, derinTuruncu, 24));
        sh->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(metin(g, "TUP_SERI"));
        QFont f = ad->font();
        f.setBold(true);
        ad->setFont(f);
        sh->addWidget(ad, 1);
        m_hareketler->addWidget(seri);
        QList<QVariantMap> satirlar;
        // A group whose DETAYLAR is missing or no list gets a table without rows, because toList
        // then gives an empty list.
        for (const QVariant &v : g.value(L("DETAYLAR")).toList())
            satirlar << v.toMap();
        // Headings and field keys are matched by position, eight of each, so a column has to be
        // added, moved or removed in both lists.
        auto *t = new KwTable({ dil("İşlem Tarihi"), dil("Tüp Stok Adı"), dil("Seri No"), dil("Müşteri"),
                                  dil("Hareket"), dil("Tüp Sahibi"), dil("Kaynak Depo"), dil("Hedef Depo") },
            { L("ISLEM_TARIHI"), L("TUP_STOK_ADI"), L("!TUP_SERI!"), L("MUSTERI"), L("HAREKET_ADI"),
                L("TUP_SAHIBI_UNVAN"), L("ISLEM_CIKIS_DEPO"), L("ISLEM_HEDEF_DEPO") },
            satirlar);
        t->setObjectName(L("hareketTablosu"));
        t->onTap = [ben](const QVariantMap &satir) {
            if (ben)
                ben->hareketeDokunuldu(satir);
        };
        m_hareketler->addWidget(t);
    }
    m_hareketler->addStretch(1);
}

// Two movement types lead to a page of their own, and a tap on another type does nothing. The row
// is taken by value because the tables, with their rows, may be redrawn while the opened page is
// waited for.
QCoro::Task<void> TupKimlikKartiDetayPage::hareketeDokunuldu(QVariantMap satir)
{
    const qint64 tip = satir.value(L("HAREKET_TIPI")).toLongLong();
    if (tip == 102) {
        const QVariantMap a { { L("satir"), satir } };
        co_await SayfaKayitlari::modalAc(this, L("TupKimlikKartiMuayeneDetay"), a);
    } else if (tip == 12) {
        const QVariantMap a { { L("satir"), satir } };
        co_await SayfaKayitlari::modalAc(this, L("TkkDolumIzlenebilirlikPage"), a);
    }
}

QCoro::Task<void> TupKimlikKartiDetayPage::duzenle()
{
    QPointer<TupKimlikKartiDetayPage> ben(this);
    // Created without a parent: push takes the page over, and if no navigator is found it has to
    // be deleted here. The signal is connected before the push, so a card stored while the editor
    // is open is not missed.
    auto *editor = new TupKimlikKartiYonetimPage(m_kart);
    // the editor works on a copy; a stored card comes back here
    connect(editor, &TupKimlikKartiYonetimPage::kartKaydedildi, this, [ben](const QVariantMap &k) {
        if (!ben)
            return;
        // Only the general tab is redrawn; the movements stay as they were last fetched.
        ben->m_kart = k;
        ben->genelCiz();
    });
    if (KwNavigator *n = KwNavigator::of(this))
        co_await n->push(editor, L("TupKimlikKartiYonetimPage"));
    else
        delete editor;
}

QCoro::Task<void> TupKimlikKartiDetayPage::tupSilMetod()
{
    QPointer<TupKimlikKartiDetayPage> ben(this);
    // the right is read again: it may have been taken since the page was drawn
    if (!OrviaYetkileri::silebilir())
        co_return;
    KwDialogs d;
    const bool evet
        = co_await d.silmeSor(this, dil("Uyarı"), dil("Seçilen tüp kaydını silmek istediğinize emin misiniz?"));
    // The page may have closed while the question was open, so ben is tested before the card is
    // read through it.
    if (!ben || !evet)
        co_return;
    const qint64 id = ben->m_kart.value(L("ID")).toLongLong();
    TupKimlikKartiBack back;
    const IslemSonucu c = co_await back.tupKimlikKartiSil(id);
    // With a result other than 1 the local row stays, so the local table does not lose a card the
    // service did not report as deleted.
    if (!ben || c.kod() != 1)
        co_return;
    KwDialogs::snackBar(dil("Uyarı"), dil("Tüp kaydı başarılı bir şekilde silindi!"), 2000);
    // the list reads the local table, so the row goes before the list opens
    BllTupKimlikKarti().delete_({ { L("ID"), id } });
    TupKimlikKartlariArgumanlari a;
    if (KwNavigator *n = KwNavigator::of(ben))
        n->push(new TupKimlikKartlariPage(a), L("TupKimlikKartlariPage"));
}

TkkDolumIzlenebilirlikPage::TkkDolumIzlenebilirlikPage(QVariantMap hareket, QWidget *parent)
    : QWidget(parent)
    , m_hareket(std::move(hareket))
{
    setObjectName(L("tkkDolumIzlenebilirlikPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, metin(m_hareket, "TUP_SERI")));
    kok->addWidget(KwListeCercevesi::kaydirmaliListe(&m_liste), 1);
    // The first drawing uses the movement alone: the cylinder type and the batch number are there
    // at once, and the four analysis values stay blank until getir draws again.
    ciz();
    getir();
}

QCoro::Task<void> TkkDolumIzlenebilirlikPage::getir()
{
    QPointer<TkkDolumIzlenebilirlikPage> ben(this);
    // A missing or null id is sent as "-1", a present one as its decimal text. The lambda reads
    // through this, so it may be used only before the wait below, while the page is sure to exist.
    auto sayi = [this](const char *k) {
        const QVariant v = m_hareket.value(QLatin1String(k));
        return v.isNull() || !v.isValid() ? QStringLiteral("-1") : QString::number(v.toLongLong());
    };
    KavHttp::Form f;
    f.insert(L("tkkID"), sayi("TUP_KIMLIK_KART_ID"));
    f.insert(L("dolumIslemID"), sayi("DOLUM_ISLEM_ID"));
    KavHttp http;
    const IslemSonucu c = co_await http.httpPost(L("/OrviaDolum/DolumAnaliziGetirTkkIDDolumIslemID"), f);
    // A closed page, a result other than 1 or an answer without entries ends here and leaves the
    // first drawing in place.
    if (!ben || c.kod() != 1 || c.SonucJSON.typeId() != QMetaType::QVariantList || c.SonucJSON.toList().isEmpty())
        co_return;
    // The analysis is JSON text stored inside the JSON answer, so it is parsed a second time. A
    // text of {"saflik": 99} gives m_analiz the key saflik, and its tile shows 99; a missing text
    // is read as "{}" and leaves the values blank.
    const QVariant json = c.SonucJSON.toList().first().toMap().value(L("TEST_SONUC_JSON"));
    const QVariant analiz = KavJson::parse(json.isNull() || !json.isValid() ? QByteArray("{}") : json.toString().toUtf8());
    ben->m_analiz = analiz.toMap();
    ben->ciz();
}

void TkkDolumIzlenebilirlikPage::ciz()
{
    orviaTemizle(m_liste);
    // The first two values come from the movement, the other four from the analysis. The second
    // part of a pair serves both as translation key and as part of the tile's object name, so
    // changing its spelling affects both.
    const QList<std::pair<QString, const char *>> l { { metin(m_hareket, "TUP_STOK_ADI"), "tup_bilgi" },
        { metin(m_hareket, "DOLUM_PARTI_NO"), "dolum_pari_num" }, { metin(m_analiz, "guid"), "unique" },
        { metin(m_analiz, "saflik"), "saflik_derece" }, { metin(m_analiz, "dolumBasinci"), "dolum_basinc" },
        { metin(m_analiz, "sicaklik"), "dolum_sicakik" } };
    for (const auto &[deger, anahtar] : l) {
        auto *w = new QWidget;
        w->setObjectName(L("analiz_") + L(anahtar));
        auto *v = new QVBoxLayout(w);
        auto *d = new QLabel(deger);
        d->setObjectName(L("analizDegeri"));
        v->addWidget(d);
        v->addWidget(new QLabel(dil(anahtar)));
        m_liste->addWidget(w);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
