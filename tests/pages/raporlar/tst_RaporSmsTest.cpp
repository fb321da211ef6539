/*
 * Checks the shared report helpers: grouping rows with summed amounts, shortening account names,
 * filling a template, and sending the account-movement SMS. The SMS tests turn a movement row into
 * a request with CariRaporlariPageState::smsIstegi, pass it to RaporOrtak::smsGonder and wait for
 * the result with bekle. KwBetik answers the dialogs and records which were asked, while the
 * environment's smsler() shows what reached the fake service. Company settings are shared static
 * state, so each test puts them back.
 */
#include "CariRaporlariPageState.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "RaporOrtak.h"
#include "RaporTestOrtami.h"

#include <QTest>

namespace {

// Joins the texts of the visible snack bar with '|', as in "Bilgi|Cariye ...". It gives an empty
// string when none is visible, which is how the failure tests assert that no success message
// appeared.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// A movement of account 12, the one init() adds. The parameter changes the name only, so a test
// about another account must also replace MUSTERI_ID.
QVariantMap hareket(const QString &ad = "Çiçek Ltd")
{
    return { { "MUSTERI_ID", 12 }, { "MUSTERI_ADI", ad }, { "HAREKET_TARIHI", "2024-03-15T00:00:00" },
        { "ISLEM_NO", "F-12" }, { "ISLEM_TIPI", "Satış Faturası" }, { "TUTAR", 1234.5 } };
}

using S = RaporOrtak::SmsSonucu;

// Global because a Qt message handler is a plain function pointer and cannot carry a list with it.
// It keeps its content between uses, so a test has to clear it first.
QStringList yazilanlar;
void kaydet(QtMsgType, const QMessageLogContext &, const QString &m)
{
    yazilanlar << m;
}

} // namespace

class RaporSmsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Company settings as they stood after init(). They live outside m_o, so a template changed by
    // one test would reach the next if cleanup() did not write them back.
    QVariantMap m_firma;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_firma = Static::ayarlarJsonSistem().value("FIRMA_BILGILERI").toMap();
        RaporTestOrtami::cariEkle(12, "Çiçek Ltd", "0 532 111 22 33");
    }
    void cleanup()
    {
        // A snack bar still showing after a successful send would be picked up by gorunenSnack()
        // in a later test that expects none.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        Static::ayarlarJsonSistem().insert("FIRMA_BILGILERI", m_firma);
        m_o.reset();
    }

    void grupla_data()
    {
        QTest::addColumn<QList<QVariantMap>>("satirlar");
        QTest::addColumn<QStringList>("beklenen");
        const auto s = [](const QVariant &ref, const QString &ad, const QVariant &tutar) {
            QVariantMap m { { "REF", ref }, { "AD", ad } };
            // An invalid amount leaves the key out altogether, so the "Bir" row tests a missing
            // field and not a stored null.
            if (tutar.isValid())
                m.insert("TUTAR", tutar);
            return m;
        };
        // REF 5 sums 10 + 2.5 = 12.5 and REF 2 sums 1 + 4 = 5. The first name of a group stays,
        // whether a later row brings another name or an empty one, and 5 comes before 2 because it
        // was seen first.
        QTest::newRow("first occurrence order")
            << QList<QVariantMap> { s(5, "Beş", 10), s(2, "İki", 1), s(5, "başka", 2.5), s(2, "", 4) }
            << QStringList { "5|Beş|12.5", "2|İki|5" };
        // 1 and 1.0 must fall into the same group although their variant types differ. Its missing
        // amount and the text "abc" add up to 0, while a null REF forms a group of its own.
        QTest::newRow("missing and text amounts count 0")
            << QList<QVariantMap> { s(1, "Bir", QVariant()), s(1.0, "x", "abc"), s(QVariant(), "Yok", 3) }
            << QStringList { "1|Bir|0", "null|Yok|3" };
        QTest::newRow("no rows") << QList<QVariantMap> {} << QStringList {};
    }
    void grupla()
    {
        QFETCH(QList<QVariantMap>, satirlar);
        QStringList sonuc;
        for (const QVariantMap &g : RaporOrtak::grupla(satirlar, "REF", { "TUTAR" })) {
            const QVariant r = g.value("REF");
            // Null is printed as a word, since toLongLong() would turn it into 0 and make it look
            // like a real reference.
            sonuc << QString("%1|%2|%3")
                         .arg(r.isValid() && !r.isNull() ? QString::number(r.toLongLong()) : QString("null"),
                             g.value("AD").toString())
                         .arg(g.value("TUTAR").toDouble());
        }
        QTEST(sonuc, "beklenen");
    }

    void kisaAd_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("60 whole") << QString(60, 'a') << QString(60, 'a');
        // The limit counts the name without the dots: 61 characters become the first 60 plus
        // "...", 63 in total.
        QTest::newRow("61 cut") << QString(QString(60, 'a') + "b") << QString(QString(60, 'a') + "...");
        QTest::newRow("empty") << QString() << QString();
    }
    void kisaAd()
    {
        QFETCH(QString, ad);
        QTEST(RaporOrtak::kisaCariAdi(ad), "beklenen");
    }

    // A value that holds a placeholder's text is never filled in turn.
    void tekGeciste()
    {
        // The name's own "#Tarih#" and the amount's "#CariAdi#" must survive, which replacing one
        // key after another could not ensure. A placeholder without a value stays as written.
        const QString m = RaporOrtak::yerlestir("#CariAdi#: #Tarih# / #Tutar# #Bilinmeyen#",
            { { "#CariAdi#", "#Tarih# Ltd" }, { "#Tarih#", "15.03.2024" }, { "#Tutar#", "#CariAdi#" } });
        QCOMPARE(m, QString("#Tarih# Ltd: 15.03.2024 / #CariAdi# #Bilinmeyen#"));
    }

    void varsayilanSablonlaGider()
    {
        KwBetik betik;
        // The answer is queued before the call, because the question is asked while bekle is
        // waiting.
        betik.onay(true);
        const S s = bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(hareket())));
        QCOMPARE(s, S::Gonderildi);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Bilgi" });
        QCOMPARE(m_o->smsler().size(), 1);
        const FakeService::Istek i = m_o->smsler().first();
        // Spaces and line breaks are part of the expected text. 1234.5 appears as 1.234,50 and the
        // ISO date as 15.03.2024.
        QCOMPARE(i.queryValue("mesaj"),
            QString("      Sayın Çiçek Ltd;\n      15.03.2024'li F-12 numaralı Satış Faturası -  1.234,50 tutarında "
                    "işleminiz cari hesap kayıtlarınıza işlenmiştir.\n      "));
        // "0 532 111 22 33" from init() goes out without its spaces and leading zero.
        QCOMPARE(i.queryValue("gsm"), QString("5321112233"));
        // Polled, because the snack bar may show up only after the task has finished.
        QTRY_COMPARE(gorunenSnack(), QString("Bilgi|Cariye bilgilendirme sms'i iletildi."));
    }

    void adiYerTutucuOlanCari()
    {
        RaporTestOrtami::cariEkle(13, "#Tarih# Ltd", "5320000000");
        QVariantMap h = hareket("#Tarih# Ltd");
        h.insert("MUSTERI_ID", 13);
        KwBetik betik;
        betik.onay(true);
        QCOMPARE(bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(h))), S::Gonderildi);
        QVERIFY(m_o->smsler().first().queryValue("mesaj").contains("Sayın #Tarih# Ltd;"));
    }

    void vazgecilirse()
    {
        KwBetik betik;
        betik.onay(false);
        QCOMPARE(bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(hareket()))), S::Vazgecildi);
        QVERIFY(m_o->smsler().isEmpty());
    }

    void telefonsuzCariyeGitmez()
    {
        RaporTestOrtami::cariEkle(14, "Telsiz", "");
        QVariantMap h = hareket("Telsiz");
        h.insert("MUSTERI_ID", 14);
        KwBetik betik;
        // Two answers: one for the question whether to send, one for the warning that follows.
        betik.onay(true).onay(true);
        QCOMPARE(bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(h))), S::TelefonYok);
        QVERIFY(m_o->smsler().isEmpty());
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Bilgi", "showAlert: Uyarı" }));
        QCOMPARE(gorunenSnack(), QString());
    }

    void gecitReddederse()
    {
        m_o->servis->isleyici("/direct", [](const FakeService::Istek &) { return FakeService::json("HATA", 500); });
        KwBetik betik;
        betik.onay(true).onay(true);
        yazilanlar.clear();
        // The handler is in place only during the send and is put back before the first check. A
        // failing check returns from the function at once and would otherwise leave kaydet
        // installed.
        const QtMessageHandler onceki = qInstallMessageHandler(kaydet);
        const S s = bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(hareket())));
        qInstallMessageHandler(onceki);
        QCOMPARE(s, S::Gonderilemedi);
        // The gateway's address carries its account: no log line may hold it.
        for (const QString &m : std::as_const(yazilanlar))
            QVERIFY2(!m.contains("gizli") && !m.contains("sifre="), qPrintable(m));
        // The refused request still counts as one: it reached the service, and it was not tried
        // again.
        QCOMPARE(m_o->smsler().size(), 1);
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Bilgi", "showAlert: Uyarı" }));
        QCOMPARE(gorunenSnack(), QString());
    }

    void gecitKurulmamissa()
    {
        KavHttp::kurulumAdresleri() = {};
        KwBetik betik;
        betik.onay(true).onay(true);
        QCOMPARE(bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(hareket()))), S::Gonderilemedi);
    }

    // A template that cannot be filled from the local tables sends nothing and warns.
    void sablonDoldurulamazsa()
    {
        // The template itself is still there, so the result is Gonderilemedi and not SablonYok.
        BaseRepository("M_CLCARD").execRawQuery(QStringLiteral("DROP VIEW VW_ORDER_FICHE"));
        KwBetik betik;
        betik.onay(true).onay(true);
        QCOMPARE(bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(hareket()))), S::Gonderilemedi);
        QVERIFY(m_o->smsler().isEmpty());
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Bilgi", "showAlert: Uyarı" }));
    }

    void sablonYoksaGitmez()
    {
        // Edits a copy, since cleanup() needs m_firma unchanged to restore the settings.
        QVariantMap f = m_firma;
        f.insert("CARI_HAREKET_BILDIRIM_SABLONU", "");
        Static::ayarlarJsonSistem().insert("FIRMA_BILGILERI", f);
        KwBetik betik;
        betik.onay(true).onay(true);
        QCOMPARE(bekle(RaporOrtak::smsGonder(nullptr, CariRaporlariPageState::smsIstegi(hareket()))), S::SablonYok);
        QVERIFY(m_o->smsler().isEmpty());
        QCOMPARE(gorunenSnack(), QString());
        // Said after the yes, so the user does not wait for a message that never leaves.
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Bilgi", "showAlert: Uyarı" }));
    }
};

KAV_TEST(RaporSmsTest)
#include "tst_RaporSmsTest.moc"
