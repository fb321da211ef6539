/*
 * Holds a demand slip, its header map and its lines, in memory while it is written or edited. A
 * new slip starts from a full set of header defaults; a given one has its lines read by
 * initState(). Searches and the camera end in detayEkle(), which prices an item and adds it or
 * raises the line it already has. Status changes and deletions of lines the service holds go there
 * first and show here once accepted, while edits from the line page change memory alone.
 * fisOnayla() sends header and lines together.
 */
#include "TalepFisYonetimPageState.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "sevk_islemleri/SevkIslemleriBack.h"

#include <QScopeGuard>

using namespace KavDeger;

namespace {

// A JSON object whose keys stand in the given order; keys of the map not listed follow.
QByteArray siraliNesne(const QStringList &sira, const QVariantMap &m)
{
    // QVariantMap sorts its keys, so the wanted order has to come from outside. With the order B,
    // A and a map of A=1, B=2, C=3 the text is {"B":2,"A":1,"C":3}: listed keys first, then the
    // rest, so a key added to the map later is still sent.
    QByteArray s("{");
    bool ilk = true;
    const auto yaz = [&](const QString &k) {
        if (!ilk)
            s += ',';
        ilk = false;
        s += KavJson::yaz(k) + ':' + KavJson::yaz(m.value(k));
    };
    for (const QString &k : sira)
        yaz(k);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (!sira.contains(it.key()))
            yaz(it.key());
    return s + '}';
}

} // namespace

TalepFisYonetimPageState::TalepFisYonetimPageState(std::optional<QVariantMap> fis, QObject *parent)
    : QObject(parent)
{
    aramaParametreleri = KavLocalStorage().getAramaParametreleri();
    // A permission missing at any level of the nested maps counts as 1, so the user's own
    // warehouse is used unless the setting says otherwise.
    seriLotDepoYetkisi = tamsayi(Yetki()
                                     .kayitliBelge()
                                     .value(L("YETKI_ROOT"))
                                     .toMap()
                                     .value(L("AMBAR_YETKI"))
                                     .toMap()
                                     .value(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN"), 1),
        1);
    if (fis) {
        fisVerildi = true;
        baslik = *fis;
        // The keys of a given slip come sorted from the map, and baslikJson() writes them in that
        // order.
        baslikSirasi = baslik.keys();
        return;
    }
    const QString simdi = KavTarih::servisMetni(QDateTime::currentDateTime());
    // The order of this list is the order the header is sent in, kept in baslikSirasi. LOGICALREF
    // -1 marks a slip the service does not hold yet.
    const QList<std::pair<const char *, QVariant>> yeni {
        { "LOGICALREF", qint64(-1) },
        { "FICHENO", QString() },
        { "DATE_", simdi },
        { "DOCODE", QString() },
        { "STATUS", qint64(0) },
        { "SPECODE", QString() },
        { "CYPHCODE", QString() },
        { "SOURCEINDEX", qint64(0) },
        { "BRANCH", qint64(0) },
        { "DEPARTMENT", qint64(0) },
        { "FACTORYNR", qint64(0) },
        { "SITEID", qint64(0) },
        { "RECSTATUS", qint64(0) },
        { "ORGLOGICREF", qint64(0) },
        { "WFSATUS", qint64(0) },
        { "CAPIBLOCK_CREATEDBY", qint64(1) },
        { "CAPIBLOCK_CREADEDDATE", simdi },
        { "CAPIBLOCK_CREATEDHOUR", qint64(0) },
        { "CAPIBLOCK_CREATEDMIN", qint64(0) },
        { "CAPIBLOCK_CREATEDSEC", qint64(0) },
        { "CAPIBLOCK_MODIFIEDBY", qint64(0) },
        { "DEMANDTYPE", qint64(0) },
        { "DEMANDREF", qint64(0) },
        { "PRINTCNT", qint64(0) },
        { "TEXTINC", qint64(0) },
        { "USERNO", qint64(1) },
        { "WFLOWCRDREF", qint64(0) },
        { "PROJECTREF", qint64(0) },
        { "PERREF", qint64(0) },
        { "GUID", Ortak::createGuid() },
        { "NOTIFYCRDREF", qint64(0) },
    };
    for (const auto &[k, v] : yeni) {
        baslik.insert(L(k), v);
        baslikSirasi << L(k);
    }
}

qint64 TalepFisYonetimPageState::fisRef() const
{
    // A new slip gives -1; the deletions test for a value above 0 before they ask the service.
    return tamsayi(baslik.value(L("LOGICALREF")), -1);
}

double TalepFisYonetimPageState::toplam() const
{
    double t = 0;
    // A line without a quantity counts as one and a line without a price as zero: 3 at 12.5 and a
    // line with no quantity at 4 give 37.5 + 4 = 41.5.
    for (const M_TALEP_FIS_HAREKET &s : satirlar)
        t += s.ondalik(L("AMOUNT")).value_or(1) * s.ondalik(L("PRICE")).value_or(0);
    return t;
}

QCoro::Task<void> TalepFisYonetimPageState::initState()
{
    depoListesiMetod();
    if (fisVerildi) {
        co_await hareketleriDoldur();
        co_return;
    }
    // A new slip starts from the user's warehouse, or 0 when the user has none.
    baslik.insert(L("SOURCEINDEX"),
        tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("WAREHOUSE_REF")), 0));
    yenile();
}

void TalepFisYonetimPageState::depoListesiMetod()
{
    const QList<QVariantMap> l = m_depo.getAll();
    // An empty answer leaves the warehouses as they were, since detayEkle() takes a new line's
    // warehouse name from them.
    if (!l.isEmpty())
        depolar = l;
    yenile();
}

QCoro::Task<void> TalepFisYonetimPageState::hareketleriDoldur()
{
    QPointer<TalepFisYonetimPageState> ben(this);
    const KavHttp::Form form { { L("fisID"), QString::number(fisRef()) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/FisbazliTalepHareketleri"), form);
    if (!ben)
        co_return;
    QList<M_TALEP_FIS_HAREKET> l;
    for (const QVariantMap &m : SevkIslemleriBack::satirlar(s.SonucJSON).value_or(QList<QVariantMap>())) {
        // fromJson can throw on a malformed row; that row is logged and left out, and the others
        // still show.
        try {
            l << M_TALEP_FIS_HAREKET::fromJson(m);
        } catch (const std::exception &e) {
            qWarning() << "Talep satırı okunamadı:" << e.what();
        }
    }
    satirlar = l;
    yenile();
}

QString TalepFisYonetimPageState::seriLotDepoNr() const
{
    // With the permission off the search is not tied to the user's warehouse.
    if (seriLotDepoYetkisi != 1)
        return L("0");
    const QVariant d = KavLocalStorage().storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
    // a user without a warehouse searches every warehouse
    return bos(d) ? L("0") : QString::number(tamsayi(d, 0));
}

QCoro::Task<void> TalepFisYonetimPageState::stokAra(QString metin)
{
    QPointer<TalepFisYonetimPageState> ben(this);
    const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(metin, aramaParametreleri);
    if (a.hataliBarkod)
        m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Hatalı barkod")), false);
    // A text that carried no quantity stands for one unit.
    const double miktar = a.miktar.value_or(1);

    // With this setting on, the text is looked up as a serial/lot or variant code and the function
    // ends in this branch; the item search below is not tried after it.
    if (aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()) {
        BllViewStokKarti v;
        const std::optional<SeriVaryantBulgusu> b = co_await v.seriVaryantBul(a.metin, seriLotDepoNr(), this);
        if (!ben)
            co_return;
        // the code is used up whatever it found; the item search keeps its text instead
        const auto temizle = qScopeGuard([ben] {
            // The guard runs on every exit below, also on those taken because this object is gone,
            // so it holds the guarded pointer and tests it.
            if (ben)
                Q_EMIT ben->aramaTemizlensin();
        });
        if (!b)
            co_return;
        if (b->seriLotBulundu) {
            for (const M_SERILOT_BELGE &s : b->seriLotlar) {
                // The serial/lot names both item and unit, so the product is read in that unit.
                // One whose product cannot be read is reported and skipped, and the rest are still
                // added.
                const QVariantMap u = BllViewStokKarti()
                                          .stokGetirIDBazli(s.tamsayi(L("ITEMREF")).value_or(-1),
                                              s.tamsayi(L("UOMREF")).value_or(-1))
                                          .value(0);
                if (u.isEmpty()) {
                    m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
                        Static::getLangData(L("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi")), false);
                    continue;
                }
                co_await detayEkle(u, miktar);
                // detayEkle() waits for a price, and the page may close meanwhile; the next turn
                // of the loop would use members of a deleted object.
                if (!ben)
                    co_return;
            }
        } else {
            for (const QVariant &vr : b->varyantlar) {
                // A variant is looked up by its item alone, so the line takes the unit this lookup
                // returns.
                const QVariantMap u
                    = BllViewStokKarti().stokGetirIDBazli(tamsayi(vr.toMap().value(L("ITEMREF")), -1)).value(0);
                if (u.isEmpty()) {
                    m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
                        Static::getLangData(L("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi")), false);
                    continue;
                }
                co_await detayEkle(u, miktar);
                if (!ben)
                    co_return;
            }
        }
        co_return;
    }

    FaturaFisIslemleriBack f;
    M_CLCARD bosCari;
    // No customer is chosen for the slip, so the search is made with a blank card whose key is -1.
    bosCari.setDeger(L("LOGICALREF"), qint64(-1));
    const QList<QVariantMap> bulunan = co_await f.stokAra(a.metin, bosCari, 0, aramaParametreleri);
    if (!ben)
        co_return;
    // A single hit is added at once with the quantity from the text. None gives a short notice,
    // and several open the item list for the user to choose from.
    if (bulunan.size() == 1) {
        co_await detayEkle(bulunan.first(), miktar);
    } else if (bulunan.isEmpty()) {
        KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("urun_bulunamadi")), 2000);
    } else {
        QVariantList rows;
        for (const QVariantMap &u : bulunan)
            rows << u;
        const QVariantMap arg { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), true }, { L("bulunanUrunler"), rows },
            { L("belgeTipi"), 0 }, { L("haricUrunRefleri"), QVariantList() }, { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("StokListePage"), arg);
        // Leaving the list without a selection gives no list back, and nothing is added.
        if (!ben || sonuc.typeId() != QMetaType::QVariantList)
            co_return;
        for (const QVariant &v : sonuc.toList()) {
            const QVariantMap u = v.toMap();
            // Each chosen item brings its own quantity; a blank one counts as 1.
            co_await detayEkle(u, bos(u.value(L("EKLENEN_MIKTAR"))) ? 1.0 : sayi(u.value(L("EKLENEN_MIKTAR")), 1));
            if (!ben)
                co_return;
        }
    }
}

QCoro::Task<void> TalepFisYonetimPageState::barkodOkut()
{
    QPointer<TalepFisYonetimPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    // An empty code starts no search.
    if (!ben || kod.isEmpty())
        co_return;
    co_await stokAra(kod);
}

QCoro::Task<void> TalepFisYonetimPageState::detayEkle(QVariantMap urun, double miktar)
{
    QPointer<TalepFisYonetimPageState> ben(this);
    QString depoAdi = L("Belirtilmemiş");
    qint64 depoNo = -1;
    // A new line is met from warehouse 0 when the list has it. Otherwise it keeps -1 and the text
    // for "not specified", until one is chosen on the line page.
    for (const QVariantMap &d : std::as_const(depolar))
        if (tamsayi(d.value(L("NR")), -1) == 0) {
            // A warehouse without a readable number reads as -1 and so is not taken for number 0.
            depoAdi = d.value(L("NAME")).toString();
            depoNo = 0;
            break;
        }
    M_TALEP_FIS_HAREKET s;
    s.setDeger(L("AMOUNT"), miktar);
    s.setDeger(L("ITEMREF"), urun.value(L("LOGICALREF")));
    s.setDeger(L("UOMREF"), urun.value(L("UNITLINEREF")));
    s.setDeger(L("USREF"), urun.value(L("UNITSETREF")));
    s.setDeger(L("UINFO1"), urun.value(L("ITEMUNIT_CONVFACT1")));
    s.setDeger(L("UINFO2"), urun.value(L("ITEMUNIT_CONVFACT2")));
    s.setDeger(L("STOCK_NAME"), urun.value(L("NAME")));
    s.setDeger(L("UNITLINE_NAME"), urun.value(L("UNITLINE_NAME")));
    s.setDeger(L("IMAGE_URL"), urun.value(L("RESIM_URL")));
    s.setDeger(L("CLCARD_DEF"), L("Belirtilmemiş"));
    s.setDeger(L("MEET_WAREHOUSE"), depoAdi);
    s.setDeger(L("SOURCEINDEX"), depoNo);
    M_CLCARD bosCari;
    bosCari.setDeger(L("LOGICALREF"), qint64(-1));
    const qint64 stok = s.tamsayi(L("ITEMREF")).value_or(-1);
    const qint64 birim = s.tamsayi(L("UOMREF")).value_or(-1);
    // The price is asked for the item in this unit under the blank customer, before it is known
    // whether the line will be new.
    const M_ITEM_PRICE_LIST fiyat = co_await m_fiyat.stokFiyatGetir(bosCari, stok, 2, birim, std::nullopt);
    if (!ben)
        co_return;
    s.setDeger(L("PRICE"), fiyat.ondalik(L("PRICE")).value_or(0));
    // The lines are searched after the wait, so a line added while the price travelled is found
    // too. Same item and same unit make one line: 2 on the line and 3 scanned give 5, and the line
    // keeps the price it had. The fallbacks -2 and -1 keep lines without keys from matching.
    for (M_TALEP_FIS_HAREKET &v : satirlar)
        if (v.tamsayi(L("ITEMREF")).value_or(-2) == stok && v.tamsayi(L("UOMREF")).value_or(-2) == birim) {
            v.setDeger(L("AMOUNT"), v.ondalik(L("AMOUNT")).value_or(0) + miktar);
            yenile();
            co_return;
        }
    satirlar << s;
    yenile();
}

int TalepFisYonetimPageState::bul(const M_TALEP_FIS_HAREKET &satir) const
{
    const qint64 ref = satir.tamsayi(L("LOGICALREF")).value_or(-1);
    for (int i = 0; i < satirlar.size(); ++i) {
        // A line the service holds is known by its LOGICALREF; one not sent yet has no positive
        // key and is known by its GUID. The result is -1 when no line matches.
        if (ref < 1 ? satirlar.at(i).metin(L("GUID")) == satir.metin(L("GUID"))
                    : satirlar.at(i).tamsayi(L("LOGICALREF")).value_or(-1) == ref)
            return i;
    }
    return -1;
}

QCoro::Task<void> TalepFisYonetimPageState::kalemDetay(int sira)
{
    QPointer<TalepFisYonetimPageState> ben(this);
    if (sira < 0 || sira >= satirlar.size())
        co_return;
    // The editor gets a copy, so the line here stays as it is until a result comes back.
    const QVariantMap a { { L("satir"), satirlar.at(sira).toJson() } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("TalepFisKalemDetayPage"), a);
    // Closing the editor without a result gives no map, and the line is left alone.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    try {
        kalemDegistir(M_TALEP_FIS_HAREKET::fromJson(sonuc.toMap()));
    } catch (const std::exception &e) {
        qWarning() << "Talep satırı okunamadı:" << e.what();
    }
}

void TalepFisYonetimPageState::kalemDegistir(const M_TALEP_FIS_HAREKET &yeni)
{
    // The place is looked up again because the lines may have moved or gone while an editor or a
    // request was open; a line that is gone is not put back.
    const int i = bul(yeni);
    if (i < 0)
        return;
    satirlar[i] = yeni;
    yenile();
}

QCoro::Task<void> TalepFisYonetimPageState::durumDegistir(int sira)
{
    if (sira < 0 || sira >= satirlar.size())
        co_return;
    // The change is made on a copy. The line shown changes in talepHareketGuncelle(), after the
    // service has accepted it.
    QVariantMap m = satirlar.at(sira).toJson();
    const qint64 d = tamsayi(m.value(L("STATUS")), -1);
    // Only 0 and 1 can be switched by a tap, 0 to 1 and 1 to 0; any other status gets the warning
    // and stays.
    if (d != 0 && d != 1) {
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(
                L("Talep durumunu güncellemeniz için öneri veya onaylandı durumunda olması gerekmektedir.")),
            false);
        co_return;
    }
    m.insert(L("STATUS"), d == 0 ? qint64(1) : qint64(0));
    co_await talepHareketGuncelle(m);
}

QCoro::Task<void> TalepFisYonetimPageState::karsilamaTuruDegistir(int sira)
{
    if (sira < 0 || sira >= satirlar.size())
        co_return;
    QVariantMap m = satirlar.at(sira).toJson();
    const qint64 t = tamsayi(m.value(L("MEETTYPE")), -1);
    // The tap switches between 0 and 2. A type of 1, or one that cannot be read, gets the warning
    // and stays.
    if (t != 0 && t != 2) {
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Karşılama türünü güncellemeniz için ambar transferi veya satınalma durumunda "
                                  "olması gerekmektedir.")),
            false);
        co_return;
    }
    m.insert(L("MEETTYPE"), t == 0 ? qint64(2) : qint64(0));
    co_await talepHareketGuncelle(m);
}

QCoro::Task<bool> TalepFisYonetimPageState::talepHareketGuncelle(QVariantMap satir)
{
    QPointer<TalepFisYonetimPageState> ben(this);
    M_TALEP_FIS_HAREKET yeni;
    try {
        // A map that cannot be read as a line ends here, before anything is sent.
        yeni = M_TALEP_FIS_HAREKET::fromJson(satir);
    } catch (const std::exception &e) {
        qWarning() << "Talep satırı okunamadı:" << e.what();
        co_return false;
    }
    // A line without a positive key is not on the service yet, so it changes in memory alone and
    // travels later with the whole slip.
    if (yeni.tamsayi(L("LOGICALREF")).value_or(-1) > 0) {
        // The keys go in the order the line's own definition lists them, as they do when the whole
        // slip is sent.
        const KavHttp::Form form { { L("talepHareket"), QString::fromUtf8(
                                                            siraliNesne(yeni.tanim().jsonAnahtarlari(), yeni.toJson())) } };
        KavHttp http;
        const IslemSonucu s = co_await http.httpPost(L("/Belge/TalepHareketGuncelle"), form);
        if (!ben)
            co_return false;
        // the line stays as the service holds it
        if (s.kod() != 1) {
            co_await m_dialogs.islemdeHataOlustu();
            co_return false;
        }
    }
    kalemDegistir(yeni);
    co_return true;
}

QCoro::Task<bool> TalepFisYonetimPageState::detaySilOnline(qint64 fisID, qint64 hareketID)
{
    // The caller passes -1 for the side it does not name: a slip with -1 removes all its lines, -1
    // with a line key removes that line.
    const KavHttp::Form form { { L("fisID"), QString::number(fisID) }, { L("hareketID"), QString::number(hareketID) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/TalepFisHareketSil"), form);
    co_return s.kod() == 1;
}

QCoro::Task<void> TalepFisYonetimPageState::detaySil(int sira)
{
    QPointer<TalepFisYonetimPageState> ben(this);
    // A sira of -1 asks for every line to be deleted; other values must be a place in the list.
    if (sira >= satirlar.size() || sira < -1)
        co_return;
    const bool evet = co_await m_dialogs.silmeSor(baglam, Static::getLangData(L("Uyarı")),
        Static::getLangData(L("Silme işlemi gerçekleştirilecektir. Devam etmek istiyor muusnuz?")));
    if (!ben || !evet)
        co_return;
    if (sira == -1) {
        // The service is asked only for a slip it holds. If it refuses, the lines stay on the
        // screen; an unsent slip is just emptied in memory.
        if (fisRef() > 0) {
            const bool tamam = co_await detaySilOnline(fisRef(), -1);
            if (!ben)
                co_return;
            if (!tamam) {
                co_await m_dialogs.islemdeHataOlustu();
                co_return;
            }
        }
        satirlar.clear();
        yenile();
        co_return;
    }
    // only the tapped line; a line the service does not hold is removed here alone, since
    // -1 would stand for every line of the slip there
    const M_TALEP_FIS_HAREKET satir = satirlar.at(sira);
    const qint64 ref = satir.tamsayi(L("LOGICALREF")).value_or(-1);
    if (fisRef() > 0 && ref > 0) {
        const bool tamam = co_await detaySilOnline(-1, ref);
        if (!ben)
            co_return;
        if (!tamam) {
            co_await m_dialogs.islemdeHataOlustu();
            co_return;
        }
    }
    // Places may have shifted during the question and the request, so the copied line is found
    // again by its key or GUID rather than removed at sira.
    const int i = bul(satir);
    if (i >= 0)
        satirlar.removeAt(i);
    yenile();
}

QString TalepFisYonetimPageState::baslikJson() const
{
    // Fields put into the header after the order was fixed are written at the end.
    return QString::fromUtf8(siraliNesne(baslikSirasi, baslik));
}

QString TalepFisYonetimPageState::satirlarJson() const
{
    // The array is joined by hand so that each line keeps its key order. No lines give [].
    QByteArray s("[");
    for (int i = 0; i < satirlar.size(); ++i) {
        if (i > 0)
            s += ',';
        s += siraliNesne(satirlar.at(i).tanim().jsonAnahtarlari(), satirlar.at(i).toJson());
    }
    return QString::fromUtf8(s + ']');
}

QCoro::Task<void> TalepFisYonetimPageState::fisOnayla()
{
    // A second call while the slip travels is dropped, so one slip is not created twice by a
    // double tap.
    if (m_onaylaniyor)
        co_return;
    QPointer<TalepFisYonetimPageState> ben(this);
    if (satirlar.isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Henüz detay eklemediniz.")), false);
        co_return;
    }
    // Set after the check for lines, so the warning for an empty slip does not block a later send.
    m_onaylaniyor = true;
    // The number is made once and stays in the header, so a slip sent again after a failure goes
    // under the same FICHENO.
    if (baslik.value(L("FICHENO")).toString().isEmpty())
        baslik.insert(L("FICHENO"), Ortak::createGuid());
    const KavHttp::Form form { { L("talepFisi"), baslikJson() }, { L("talepFisHareketleri"), satirlarJson() } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/TalepFisiOlustur"), form);
    if (!ben)
        co_return;
    // Cleared before the answer is looked at, so a refused slip can be sent again with its lines
    // intact.
    m_onaylaniyor = false;
    if (s.kod() == 1) {
        Q_EMIT kapat();
        co_return;
    }
    m_dialogs.showAlert(
        baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("İşlem sırasında hata oluştu")), false);
}
