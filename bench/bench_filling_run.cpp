// A filling run at the plant. 100,000 local cards (first argument), a run of 500 empty
// cylinders (second argument) scanned one by one through the run's own state: p95 of one scan
// (card search, the ramp's three checks, the module's admission writing the cylinder and its
// gas, the new cylinder's lines put in front of the run's), how the last tenth of the scans
// compares with the first, then the approval's batch form built from the run's 1,000 lines.
// Floor in the same run: an exact-serial lookup, the two bare INSERTs and a bare SELECT of
// those two lines; for the form, a bare SELECT of the run and the same fields joined by hand.
// Arguments: cards (100000), cylinders in the run (500), form builds (50).
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DolumBack.h"
#include "DolumOperasyonuPageState.h"
#include "DosyaKonumlari.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTarih.h"
#include "Static.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

void sql(const char *metin, const QVariantList &degerler = {})
{
    KavSql::calistir(veritabani(), L(metin), degerler);
}

// Movement type `id`; in the filling module it moves on to `dlmSonraki` (0: nowhere).
void hareket(qint64 id, const char *kod, qint64 doluluk, qint64 dlmSonraki)
{
    QVariant json;
    if (dlmSonraki > 0)
        json = QString::fromUtf8(KavJson::yaz(QVariantMap { { L("DLM"),
            QVariantList { QVariantMap { { L("oncelik"), 1 }, { L("id"), dlmSonraki }, { L("doluluk_durumu"), 1 },
                { L("giris_cikis"), 0 } } } } }));
    sql("insert into M_SBT_TUP_HAREKET (ID, ADI, KISA_KOD, GIRIS_CIKIS, DOLULUK_DURUMU, FA_ICON, CSS_CLASS, "
        "MODUL_KODU, SONRAKI_ASAMA_JSON) values (?,?,?,0,?,'fa fa-truck','danger-color','MU',?)",
        { id, L(kod), L(kod), doluluk, json });
}

QString seriNo(int i)
{
    return QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Empty cylinders of item 20 in the plant's warehouse 3, due for their test in a year.
void kartlariYaz(int adet)
{
    const QString test = KavTarih::from(QDateTime::currentDateTime().addDays(400)).yaz();
    QSqlDatabase &db = veritabani();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(L("insert into M_TUP_KIMLIK_KARTI (ID, SERI_NO, TUP_STOK_ID, TUP_STOK_ADI, SERI_NO_URETICI, "
                "GELECEK_TEST_TARIHI, HAREKET_DURUM_ID, SON_DURUM_DEPO_ID, EK_BARKOD) values (?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < adet; ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(seriNo(i + 1));
        q.addBindValue(20);
        q.addBindValue(L("OKSİJEN 10L"));
        q.addBindValue(QStringLiteral("U%1").arg(i + 1));
        q.addBindValue(test);
        q.addBindValue(6);
        q.addBindValue(3);
        q.addBindValue(QStringLiteral("E%1").arg(i + 1));
        q.exec();
    }
    db.commit();
}

// The rows of a bare SELECT into maps.
QList<QVariantMap> haritalar(QSqlQuery &q)
{
    QList<QVariantMap> satirlar;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap m;
        for (int c = 0; c < r.count(); ++c)
            m.insert(r.fieldName(c), r.value(c));
        satirlar << m;
    }
    return satirlar;
}

QList<QVariantMap> calismaTabani()
{
    QSqlQuery q(veritabani());
    q.prepare(L("select * from M_ORDER_LINE where ORDFICHEREF=? and TRCODE=25 order by PK_ID"));
    q.addBindValue(DolumBack::siparisId());
    q.exec();
    return haritalar(q);
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int kartSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int calismadaki = Bench::sayiArgumani(argc, argv, 2, 500);
    const int formTekrari = Bench::sayiArgumani(argc, argv, 3, 50);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::dilDosyasiYukle(QStringLiteral("tr"));
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("personel"), QStringLiteral(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":3})"));
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, KALAN, CIKIS) values "
        "(20,'T10','OKSİJEN 10L','TUP',1e9,1e9), (30,'G1','OKSİJEN','GAZ',1e9,1e9)");
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
        "(201,20,1,1,1), (301,30,1,1,1)");
    sql("insert into M_TUP_GAZ_KULLANIM (ID, TUP_STOK_ID, GAZ_STOK_ID, GAZ_BIRIM_DETAY_ID, KULLANIM_MIKTARI, "
        "GAZ_DONUSUM1, GAZ_DONUSUM2) values (1,20,30,1,10,1,1)");
    BllViewStokKarti().createStokKartiView(false);
    hareket(6, "BOS", 0, 12);
    hareket(12, "DOL", 1, 0);
    kartlariYaz(kartSayisi);

    Bench::Sonuc sonuc;
    DolumOperasyonuPageState s;
    const QVariantMap rampa { { L("ID"), 1 }, { L("RAMPA_ADI"), L("R1") }, { L("DEPO_NR"), 3 },
        { L("SERI_NO"), L("SR1") }, { L("RAMPA_TUP_ADETI"), calismadaki }, { L("TGK_KONTROLU"), 1 },
        { L("DOLDURULAN_GAZ_ID_ARRAY"), L("30") }, { L("SERI_NO_ARTAN"), 1 }, { L("FIRMA_NR"), 1 } };
    s.rampalar = { rampa };
    sonuc.denetle(s.rampaSec(1), L("the ramp is chosen"));

    QList<double> tarama, taban;
    for (int i = 1; i <= calismadaki; ++i) {
        const QString seri = seriNo(i);
        tarama << Bench::sure([&] { QCoro::waitFor(s.tupStokAra(seri)); });
        sonuc.denetle(s.satirGruplari.size() == i, L("re-listed with the new cylinder"));
        sonuc.denetle(s.satirGruplari.value(0).value(L("SPECODE2")).toString() == seri, L("the new cylinder first"));
    }
    // The floor runs after the scans: a write between two scans would be another writer to
    // the screen, which then reads the whole run again.
    for (int i = 1; i <= calismadaki; ++i) {
        const QString seri = seriNo(i);
        taban << Bench::sure([&] {
            QSqlQuery q(veritabani());
            q.prepare(L("select * from M_TUP_KIMLIK_KARTI where SERI_NO=?"));
            q.addBindValue(seri);
            q.exec();
            sonuc.denetle(q.next(), L("the bare lookup finds the card"));
            qint64 ilk = 0;
            for (const char *kod : { "TUP", "GAZ" }) {
                QSqlQuery e = KavSql::calistir(veritabani(),
                    L("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, STOCKREF, UOMREF, AMOUNT, SPECODE, SPECODE2, "
                      "TKK_ID, TRCODE) values (-97, -1, 20, 1, 1, ?, 'TABAN', ?, 25)"),
                    { L(kod), i });
                if (ilk == 0)
                    ilk = e.lastInsertId().toLongLong();
            }
            QSqlQuery y(veritabani());
            y.prepare(L("select * from M_ORDER_LINE where PK_ID>=? order by PK_ID desc"));
            y.addBindValue(ilk);
            y.exec();
            sonuc.denetle(haritalar(y).size() == 2, L("the bare read sees the two lines"));
        });
        sql("delete from M_ORDER_LINE where SPECODE2='TABAN'");
    }
    const QList<QVariantMap> satirlar = DolumBack::bekleyenSatirlar();
    sonuc.denetle(satirlar.size() == 2 * calismadaki, L("the run holds a cylinder and its gas per scan"));

    const QDateTime baslangic = QDateTime::currentDateTime();
    const QDateTime bitis = baslangic.addSecs(3600);
    QList<double> form, formTabani;
    for (int i = 0; i < formTekrari; ++i) {
        KavHttp::Form f;
        form << Bench::sure([&] { f = DolumBack::dolumFormu(rampa, DolumBack::bekleyenSatirlar(), L("P1"), baslangic, bitis); });
        sonuc.denetle(f.value(L("tkk_list")).count(QLatin1Char(',')) == calismadaki - 1, L("every cylinder in the form"));
        sonuc.denetle(f.value(L("uretilecek_gazlar")).count(L("STOCKREF")) == calismadaki, L("every gas line in the form"));
        formTabani << Bench::sure([&] {
            QStringList tkk;
            QStringList gaz;
            for (const QVariantMap &r : calismaTabani()) {
                if (r.value(L("SPECODE")).toString() == QLatin1String("TUP"))
                    tkk << r.value(L("TKK_ID")).toString();
                else
                    gaz << QStringLiteral(R"({"AMOUNT":%1,"STOCKREF":%2,"UOMREF":%3})")
                               .arg(r.value(L("AMOUNT")).toString(), r.value(L("STOCKREF")).toString(),
                                   r.value(L("UOMREF")).toString());
            }
            KavHttp::Form b { { L("tkk_list"), tkk.join(QLatin1Char(',')) },
                { L("uretilecek_gazlar"), L("[") + gaz.join(QLatin1Char(',')) + L("]") } };
            sonuc.denetle(b.size() == 2 && gaz.size() == calismadaki, L("the floor's form"));
        });
    }

    const double pt = Bench::p95(tarama), pf = Bench::p95(taban), fo = Bench::p95(form), ff = Bench::p95(formTabani);
    // the first and the last tenth of the scans: a scan's cost does not grow with the run
    const qsizetype onda = std::max<qsizetype>(1, tarama.size() / 10);
    const double ilkOnda = Bench::medyan(tarama.mid(0, onda));
    const double sonOnda = Bench::medyan(tarama.mid(tarama.size() - onda));
    const double buyume = ilkOnda > 0 ? sonOnda / ilkOnda : 0.0;
    std::printf("%d cards, a run of %d cylinders (%d lines)\n", kartSayisi, calismadaki, int(satirlar.size()));
    std::printf("scan: median %.1f ms, p95 %.1f ms; floor (lookup, two INSERTs, SELECT of the two): median %.1f ms, "
                "p95 %.1f ms; ratio %.2f\n",
        Bench::medyan(tarama), pt, Bench::medyan(taban), pf, pf > 0 ? pt / pf : 0.0);
    std::printf("scan median over the first tenth %.2f ms, over the last tenth %.2f ms (%.2fx)\n", ilkOnda, sonOnda,
        buyume);
    std::printf("approval form of %d lines: p95 %.1f ms; floor (SELECT, fields joined): p95 %.1f ms; ratio %.2f\n",
        int(satirlar.size()), fo, ff, ff > 0 ? fo / ff : 0.0);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    sonuc.hedef(pt < 100, QStringLiteral("scan p95 %1 ms < 100 ms").arg(pt, 0, 'f', 1));
    sonuc.hedef(pt <= 2 * pf, QStringLiteral("scan within 2x the floor (%1)").arg(pf > 0 ? pt / pf : 0.0, 0, 'f', 2));
    sonuc.hedef(buyume <= 1.5, QStringLiteral("the last tenth's scans within 1.5x the first tenth's (%1)").arg(buyume, 0, 'f', 2));
    sonuc.hedef(fo <= 2 * ff, QStringLiteral("form within 2x the floor (%1)").arg(ff > 0 ? fo / ff : 0.0, 0, 'f', 2));
    return sonuc.cikis();
}
