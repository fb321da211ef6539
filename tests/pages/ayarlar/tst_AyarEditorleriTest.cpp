/*
 * Drives the editors for grouped settings through their widgets and checks what lands in
 * Static::ayarlarJsonSistem(): the scale barcode list, the sending kinds for collections and
 * payments, and the yes/no search fields. A test puts a starting value in that map if it needs
 * one, builds the page, acts on a widget found by object name and reads the map again, with no
 * save step between. init() builds a new AyarTestOrtami before each data row, and the tests count
 * on equal starting settings: teraziBarkodEkle() expects three barcodes on its rows although two
 * of them add one. The last test checks the route and the page registrations.
 */
#include "AramaParametreleriWidget.h"
#include "AyarTestOrtami.h"
#include "KavTestRegistry.h"
#include "KwDropdownButtonFormField.h"
#include "SayfaKayitlari.h"
#include "SecimAyarlari.h"
#include "TahsilatOdemeGonderimSekliWidget.h"
#include "TeraziBarkodDegerPage.h"
#include "V806Rotalar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

// An absent key at either level gives an empty list here, the same as an empty stored list;
// teraziBarkodSil() therefore checks the key itself as well.
QVariantList barkodlar()
{
    return Static::ayarlarJsonSistem().value("TERAZI_AYAR").toMap().value("BARKOD_ISLEMLERI").toList();
}

// Returns a copy: a change to it reaches the settings when the caller inserts the group again, as
// gonderimSekli() does.
QVariantMap grup(const char *ad)
{
    return Static::ayarlarJsonSistem().value(QLatin1String(ad)).toMap();
}

// Chooses the option as a user does (the field reports only the user's choices).
void sec(QComboBox *kutu, const QString &metin)
{
    const int i = kutu->findText(metin);
    // findText() gives -1 for a text that is not offered, and setCurrentIndex(-1) would clear the
    // box instead of choosing.
    QVERIFY(i >= 0);
    kutu->setCurrentIndex(i);
    // Qt emits activated() for a user's action and not for setCurrentIndex(), so the signal is
    // sent by hand once the index is in place.
    emit kutu->activated(i);
}

} // namespace

class AyarEditorleriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AyarTestOrtami> m_ortam;

private Q_SLOTS:
    // The expected captions and messages come from Static::getLangData(), so the language has to
    // be loaded before the first test.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<AyarTestOrtami>(1); }
    void cleanup() { m_ortam.reset(); }

    // The prefix stays the typed text (the scanners compare two characters of text) and
    // the divisor must be a whole number of at least 1 (the scanners divide by it).
    void teraziBarkodEkle_data()
    {
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("deger");
        // An invalid value marks an entry that must be refused; teraziBarkodEkle() picks its
        // branch by isValid().
        QTest::addColumn<QVariant>("eklenen");
        QTest::addColumn<QString>("neden");
        const QString deger = "Değer girilmedi.";
        const QString bolum = "Bölüm 1 ya da daha büyük bir tam sayı olmalı.";
        QTest::newRow("kilograms") << "1000" << "27" << QVariant(QVariantMap { { "DEGER", "27" }, { "BOLUM", 1000 } })
                                   << QString();
        QTest::newRow("leading zero kept") << "1" << "07" << QVariant(QVariantMap { { "DEGER", "07" }, { "BOLUM", 1 } })
                                           << QString();
        QTest::newRow("empty value") << "1000" << "" << QVariant() << deger;
        // With both fields wrong the reason names the value, so that field is judged before the
        // divisor.
        QTest::newRow("both empty") << "" << "" << QVariant() << deger;
        QTest::newRow("empty divisor") << "" << "27" << QVariant() << bolum;
        QTest::newRow("divisor not a number") << "abc" << "27" << QVariant() << bolum;
        QTest::newRow("divisor zero") << "0" << "27" << QVariant() << bolum;
        QTest::newRow("divisor negative") << "-10" << "27" << QVariant() << bolum;
    }
    void teraziBarkodEkle()
    {
        QFETCH(QString, bolum);
        QFETCH(QString, deger);
        QFETCH(QVariant, eklenen);
        QFETCH(QString, neden);
        // Taken before the click: an accepted entry must give this list plus one item at its end,
        // a refused one this list unchanged.
        const QVariantList once = barkodlar();
        QCOMPARE(once.size(), 3);
        TeraziBarkodDegerPage sayfa;
        sayfa.findChild<QLineEdit *>("bolumAlani")->setText(bolum);
        sayfa.findChild<QLineEdit *>("degerAlani")->setText(deger);
        sayfa.findChild<QToolButton *>("ekleButonu")->click();
        if (eklenen.isValid()) {
            QCOMPARE(barkodlar(), once + QVariantList { eklenen });
            QCOMPARE(barkodlar().last().toMap().value("DEGER").typeId(), QMetaType::QString);
            // The list compare takes the int 1000 of the data row and a stored qint64 1000 as
            // equal, so the stored type needs a check of its own.
            QCOMPARE(barkodlar().last().toMap().value("BOLUM").typeId(), QMetaType::LongLong);
            QVERIFY(sayfa.findChild<QLineEdit *>("degerAlani")->text().isEmpty());
            QVERIFY(m_ortam->diyalog->snackler.isEmpty());
        } else {
            QCOMPARE(barkodlar(), once);
            // A refused entry leaves both texts in place for the user to mend, while an accepted
            // one empties the value field.
            QCOMPARE(sayfa.findChild<QLineEdit *>("bolumAlani")->text(), bolum);
            QCOMPARE(sayfa.findChild<QLineEdit *>("degerAlani")->text(), deger);
            // one message, and it says which field is wrong
            QCOMPARE(m_ortam->diyalog->snackler, QStringList { Static::getLangData("uyari") + "|Kontrol ediniz.\n" + neden });
        }
    }

    // Each field keeps its caption while it holds a text, not only a hint in an empty box.
    void teraziBarkodBasliklari()
    {
        TeraziBarkodDegerPage sayfa;
        for (const auto &[ad, baslik] : { std::pair { "bolumAlani", "Bölüm" }, std::pair { "degerAlani", "Değer" } }) {
            auto *alan = sayfa.findChild<QLineEdit *>(ad);
            alan->setText("27");
            QLabel *etiket = nullptr;
            // The caption is found by the label's buddy link to the field, not by its position;
            // etiket stays null when no label has that link.
            for (QLabel *l : sayfa.findChildren<QLabel *>())
                if (l->buddy() == alan)
                    etiket = l;
            QVERIFY2(etiket, ad);
            QCOMPARE(etiket->text(), Static::getLangData(baslik));
        }
    }

    void teraziBarkodSil()
    {
        TeraziBarkodDegerPage sayfa;
        for (int i = 0; i < 3; ++i) {
            // Looked up again in each round, so a button from before the last deletion is not
            // used.
            auto *sil = sayfa.findChild<QToolButton *>("silButonu");
            QVERIFY(sil);
            sil->click();
            // The three stored barcodes shrink to 2, 1 and 0 for i = 0, 1 and 2.
            QTRY_COMPARE(barkodlar().size(), 2 - i);
        }
        // The emptied list must stay in the settings as a value; barkodlar() could not tell it
        // from a removed key.
        QVERIFY(Static::ayarlarJsonSistem().value("TERAZI_AYAR").toMap().value("BARKOD_ISLEMLERI").isValid());
        QVERIFY(m_ortam->diyalog->uyarilar.isEmpty());
    }

    void gonderimSekli()
    {
        QVariantMap g = grup("TAHSILAT_ODEME_GONDERIM_SEKLI");
        // Without a stored kind the field must show no choice (index -1) rather than a default
        // that is not in the settings.
        g.remove("CEK_TAHSILAT");
        Static::ayarlarJsonSistem().insert("TAHSILAT_ODEME_GONDERIM_SEKLI", g);
        TahsilatOdemeGonderimSekliWidget sayfa;
        QComboBox *cek = sayfa.findChild<KwDropdownButtonFormField *>("CEK_TAHSILAT")->kutu();
        QCOMPARE(cek->currentIndex(), -1);
        QComboBox *kredi = sayfa.findChild<KwDropdownButtonFormField *>("KREDI_ODEME")->kutu();
        QCOMPARE(kredi->currentText(), Static::getLangData("Gerçek"));
        sec(kredi, Static::getLangData("Öneri"));
        // Built from g, which lacks CEK_TAHSILAT, so the compare also fails if the page writes a
        // value for the field nobody touched.
        QVariantMap beklenen = g;
        beklenen.insert("KREDI_ODEME", qint64(0));
        QCOMPARE(grup("TAHSILAT_ODEME_GONDERIM_SEKLI"), beklenen);
        QCOMPARE(grup("TAHSILAT_ODEME_GONDERIM_SEKLI").value("KREDI_ODEME").typeId(), QMetaType::LongLong);
    }

    // Only the boolean true shows yes; a choice writes a boolean.
    void aramaParametresi_data()
    {
        QTest::addColumn<QVariant>("kayitli");
        QTest::addColumn<bool>("evet");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("text") << QVariant("true") << false;
        QTest::newRow("number") << QVariant(1) << false;
    }
    void aramaParametresi()
    {
        QFETCH(QVariant, kayitli);
        QFETCH(bool, evet);
        QVariantMap g = grup("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR");
        // The invalid value of the "missing" row means no key at all, so the key is removed
        // instead of stored.
        if (kayitli.isValid())
            g.insert("BARKOD", kayitli);
        else
            g.remove("BARKOD");
        Static::ayarlarJsonSistem().insert("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR", g);
        // The static reader and the page's box are both held against the same expected answer, so
        // they cannot drift apart.
        QCOMPARE(AramaParametreleri::evet("BARKOD"), evet);
        AramaParametreleriWidget sayfa;
        QComboBox *kutu = sayfa.findChild<KwDropdownButtonFormField *>("BARKOD")->kutu();
        QCOMPARE(kutu->currentText(), Static::getLangData(evet ? "Evet" : "Hayır"));
        sec(kutu, Static::getLangData(evet ? "Hayır" : "Evet"));
        // The opposite choice is stored as a boolean whatever was there before: the "number" row
        // starts with 1, shows no, and ends with true.
        QCOMPARE(grup("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR").value("BARKOD"), QVariant(!evet));
        // QTRY_COMPARE evaluates the whole expression at each try, so the box is found anew and a
        // rebuilt field is read correctly.
        QTRY_COMPARE(sayfa.findChild<KwDropdownButtonFormField *>("BARKOD")->kutu()->currentText(),
            Static::getLangData(evet ? "Hayır" : "Evet"));
    }

    void kayitlar()
    {
        QVERIFY(V806Rotalar::bul("/AyarlarPage")->hazir);
        // The names are compared as text with the registry; s is passed as the message so that a
        // failure says which page is not registered.
        for (const char *s : { "AyarlarPage", "ErrorLogScreen", "TeraziBarkodDegerPage",
                 "TahsilatOdemeGonderimSekliWidget", "AramaParametreleriWidget" })
            QVERIFY2(SayfaKayitlari::kayitli(QLatin1String(s)), s);
    }
};

KAV_TEST(AyarEditorleriTest)
#include "tst_AyarEditorleriTest.moc"
