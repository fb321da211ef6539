/*
 * Exercises three text input widgets and the selectAll helper for line edits. Most cases fill an
 * Ayarlar struct, build the field, type into its inner editor and then compare text, counter,
 * selection or callback records. The inner editor is reached through satir() for one line and
 * cokSatir() for several. Label, hint and style choices are also read from the static yapi(),
 * which needs only the options and no widget.
 */
#include "KavTestRegistry.h"
#include "KwInputField.h"
#include "KwInputFieldV2.h"
#include "KwTema.h"
#include "KwTextFormField.h"
#include "TextEditingControllerExt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

class KwMetinAlanlariTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uzunlukSiniri_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("kabul");
        QTest::addColumn<bool>("sayacVar");
        // This field treats 123 as unlimited, so all 150 typed characters stay and there is no
        // counter.
        QTest::newRow("123 means no limit") << 123 << 150 << false;
        QTest::newRow("11 stops at 11") << 11 << 11 << true;
    }

    void uzunlukSiniri()
    {
        QFETCH(int, maxLength);
        QFETCH(int, kabul);
        QFETCH(bool, sayacVar);
        KwInputField::Ayarlar a;
        a.maxLength = maxLength;
        KwInputField alan(a);
        alan.show();
        // 150 is above both values, so a limit of 123 that was really applied would show up as 123
        // characters instead of 150.
        QTest::keyClicks(alan.satir(), QString(150, 'x'));
        QCOMPARE(alan.metin().size(), kabul);
        // The counter exists only when a limit applies; sayac() returns null otherwise, so its
        // text may be read only after this check.
        QCOMPARE(alan.sayac() != nullptr, sayacVar);
        if (sayacVar)
            QCOMPARE(alan.sayac()->text(), QString("11/11"));
    }

    void v2SinirsizVeSinirli()
    {
        KwInputFieldV2 sinirsiz({});
        QVERIFY(!sinirsiz.sayac());
        QTest::keyClicks(sinirsiz.satir(), QString(200, 'y'));
        QCOMPARE(sinirsiz.metin().size(), 200);
        KwInputFieldV2::Ayarlar a;
        a.maxLength = 123;
        KwInputFieldV2 sinirli(a);
        QTest::keyClicks(sinirli.satir(), QString(200, 'y'));
        // The same 123 that KwInputField ignores cuts the 200 typed characters here.
        QCOMPARE(sinirli.metin().size(), 123); // no special meaning here
    }

    void etiketMetni()
    {
        KwInputField bos({});
        // A missing label text means no label widget, so etiket() can return null and callers have
        // to check it.
        QVERIFY(!bos.etiket());
        KwInputField::Ayarlar a;
        a.labeltext = "Miktar";
        KwInputField dolu(a);
        QCOMPARE(dolu.etiket()->text(), QString("Miktar"));
    }

    void dokununcaHepsiniSecer_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("secili");
        QTest::newRow("with text") << "12,50"
                                   << "12,50";
        QTest::newRow("empty") << ""
                               << "";
    }

    void dokununcaHepsiniSecer()
    {
        QFETCH(QString, metin);
        QFETCH(QString, secili);
        KwInputField::Ayarlar a;
        a.value = metin;
        a.selectAll = true;
        KwInputField alan(a);
        alan.show();
        // Clears whatever is selected already, so that a selection seen below can only come from
        // the click.
        alan.satir()->deselect();
        QTest::mouseClick(alan.satir(), Qt::LeftButton);
        // Polls while the event loop runs, so a selection made shortly after the click has been
        // handled is still accepted.
        QTRY_COMPARE(alan.satir()->selectedText(), secili);
    }

    void geriCagrilar()
    {
        QStringList degisen, gonderilen, odak;
        KwInputField::Ayarlar a;
        a.onChange = [&](const QString &t) { degisen << t; };
        a.onSubmit = [&](const QString &t) { gonderilen << t; };
        a.onFocusChange = [&](const QString &t) { odak << t; };
        // Declared after the string lists, so the window and its child fields are destroyed first
        // and a callback during teardown still finds the lists alive.
        QWidget pencere;
        auto *alan = new KwInputField(a, &pencere);
        auto *diger = new QLineEdit(&pencere);
        diger->move(0, 100);
        pencere.show();
        // Focus events are delivered only within an active window; without this wait the focus
        // checks below would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        diger->setFocus();
        // The field may have held the focus when the window opened, and moving it away would then
        // have been recorded. The list starts empty from here.
        odak.clear();
        alan->satir()->setFocus();
        QCOMPARE(odak, QStringList()); // gaining the focus reports nothing
        QTest::keyClicks(alan->satir(), "ab");
        // The callback receives the whole text after each key, not just the added letter.
        QCOMPARE(degisen, (QStringList { "a", "ab" }));
        QTest::keyClick(alan->satir(), Qt::Key_Return);
        QCOMPARE(gonderilen, QStringList { "ab" });
        diger->setFocus();
        // The text is reported when the field loses the focus.
        QCOMPARE(odak, QStringList { "ab" });
    }

    void parolaNoktaGosterir()
    {
        KwInputField::Ayarlar a;
        a.value = "gizli";
        a.password = true;
        KwInputField alan(a);
        alan.show();
        QCOMPARE(alan.satir()->echoMode(), QLineEdit::Password);
        // One bullet stands for each of the five letters of "gizli".
        QCOMPARE(alan.satir()->displayText(), QString(5, QChar(0x2022)));
        // The options are filled by position: the third value turns on masking, and the first,
        // used in formAlaniEtkinlik, decides whether the field is enabled. Reordering the struct's
        // members would change what these calls mean.
        KwTextFormField form("gizli", nullptr, nullptr, { std::nullopt, {}, true, {}, {} });
        form.show();
        QCOMPARE(form.satir()->displayText(), QString(5, QChar(0x2022)));
    }

    void cokSatirEnterYeniSatir()
    {
        KwInputField::Ayarlar a;
        a.maxLines = 3;
        KwInputField alan(a);
        alan.show();
        QVERIFY(alan.cokSatirli());
        QTest::keyClicks(alan.cokSatir(), "a");
        // In the editor for several lines Return adds a line break to the text.
        QTest::keyClick(alan.cokSatir(), Qt::Key_Return);
        QTest::keyClicks(alan.cokSatir(), "b");
        QCOMPARE(alan.metin(), QString("a\nb"));
    }

    // A box of several lines shows its lines of text inside its frame's border and padding:
    // the framed look pads 24 px on every side.
    void cokSatirMetniGorunur_data()
    {
        QTest::addColumn<bool>("cerceveli");
        QTest::addColumn<int>("enAz");
        QTest::addColumn<int>("enCok");
        QTest::newRow("framed, two lines") << true << 2 << 2;
        QTest::newRow("framed, four lines") << true << 4 << 4;
        QTest::newRow("framed, one to three") << true << 1 << 3;
        QTest::newRow("underlined, two lines") << false << 2 << 2;
    }
    void cokSatirMetniGorunur()
    {
        QFETCH(bool, cerceveli);
        QFETCH(int, enAz);
        QFETCH(int, enCok);
        KwInputField::Ayarlar a;
        a.minLines = enAz;
        a.maxLines = enCok;
        // Giving a decoration replaces the framed look, so this row measures the underlined one.
        if (!cerceveli)
            a.decoration = KwInputDekor { "Detay", {}, {}, {}, KwTema::altCizgiliAlanStili() };
        KwInputField alan(a);
        // The height of 400 leaves far more room than four lines are likely to need, so a box that
        // stretches to fill it fails the upper bound.
        alan.resize(300, 400);
        alan.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alan));
        QPlainTextEdit *k = alan.cokSatir();
        QVERIFY(k);
        const int satirBoyu = k->fontMetrics().lineSpacing();
        // The document margin lies both above and below the text, hence twice.
        const int belge = 2 * int(k->document()->documentMargin());
        // The viewport excludes border and padding, so its height is the room left for text. With
        // a line spacing of 16 and a margin of 4, two lines would need 2 * 16 + 8 = 40.
        QTRY_VERIFY2(k->viewport()->height() >= enAz * satirBoyu + belge,
            qPrintable(QString::number(k->viewport()->height())));
        // Where the least and the most lines are equal, both bounds meet and the height must match
        // exactly.
        QVERIFY2(k->viewport()->height() <= enCok * satirBoyu + belge,
            qPrintable(QString::number(k->viewport()->height())));
    }

    void dekorVerilinceKendiAyarlariKullanilmaz()
    {
        KwInputField::Ayarlar a;
        a.labeltext = "Görmezden";
        a.hintText = "gelinir";
        a.decoration = KwInputDekor { "Etiket", "İpucu", {}, {}, {} };
        const auto y = KwInputField::yapi(a);
        // A decoration wins over labeltext and hintText as a whole; they are not merged.
        QCOMPARE(y.etiket, QString("Etiket"));
        QCOMPARE(y.ipucu, QString("İpucu"));
        QVERIFY(!y.stil.contains("border-radius"));
        // Emptying the optional brings the field's own framed style back, with the other options
        // unchanged.
        a.decoration.reset();
        QVERIFY(KwInputField::yapi(a).stil.contains("border-radius: 8px"));
    }

    // Both looks show the field's caption; the form look underlines the field.
    void v2FormGorunumu()
    {
        KwInputFieldV2::Ayarlar a;
        a.formDesign = true;
        a.labeltext = "Plaka";
        const auto y = KwInputFieldV2::yapi(a);
        QCOMPARE(y.etiket, QString("Plaka"));
        QVERIFY(y.stil.contains("border-bottom"));
        KwInputFieldV2 alan(a);
        QVERIFY(alan.findChild<QLabel *>("etiket"));
        QCOMPARE(alan.findChild<QLabel *>("etiket")->text(), QString("Plaka"));
        a.formDesign = false;
        QCOMPARE(KwInputFieldV2::yapi(a).etiket, QString("Plaka"));
    }

    void formAlaniEtkinlik()
    {
        QStringList degisen;
        KwTextFormField kapali(
            "Sabit", new QLabel("Not"), [&](const QString &t) { degisen << t; }, { false, {}, false, {}, {} });
        QVERIFY(!kapali.satir()->isEnabled());
        // A disabled field still hands out its text.
        QCOMPARE(kapali.metin(), QString("Sabit"));
        KwTextFormField acik("", nullptr, [&](const QString &t) { degisen << t; });
        QVERIFY(acik.satir()->isEnabled());
        acik.show();
        QTest::keyClicks(acik.satir(), "x");
        QCOMPARE(degisen, QStringList { "x" });
    }

    void hepsiniSecBosMetinde()
    {
        QLineEdit e;
        TextEditingControllerExt::selectAll(&e);
        // An empty field must pass through without any selection.
        QVERIFY(!e.hasSelectedText());
        e.setText("abc");
        // The cursor is put between "a" and "b" so that selecting from the cursor onwards would
        // give "bc" and fail.
        e.setCursorPosition(1);
        TextEditingControllerExt::selectAll(&e);
        QCOMPARE(e.selectionStart(), 0);
        QCOMPARE(e.selectedText(), QString("abc"));
    }
};

KAV_TEST(KwMetinAlanlariTest)
#include "tst_KwMetinAlanlariTest.moc"
