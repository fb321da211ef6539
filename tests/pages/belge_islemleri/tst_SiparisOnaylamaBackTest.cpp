/*
 * Exercises the order approval logic against a fake service: row colours, the default filter,
 * listing, approving or refusing, handing on to a superior, the salesman's notification and the
 * filter dialog. A typical test queues the service's answer, starts a coroutine, waits for its end
 * and then examines the recorded requests as well as the result. Dialogs are handled in two ways:
 * some tests operate the real widgets while the coroutine is suspended, others queue scripted
 * answers in a KwBetik. Either way, answers have to be queued before the call that uses them. The
 * environment is rebuilt around every test, while the language, settings and notification hook are
 * global and are put back by hand.
 */
#include "BelgeGirisOrtami.h"
#include "BllBildirim.h"
#include "DosyaKonumlari.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDropdownButtonFormField.h"
#include "KwTestYardimcisi.h"
#include "onaylama/SiparisOnaylamaBack.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotask.h>

namespace {

// The two routes a decision can take. Tests count requests on the one they expect and, where it
// matters, require the other to stay empty.
const QString kaydet = QStringLiteral("/api/Belge/LogoSiparisEkleGuncelle");
const QString yetkili = QStringLiteral("/api/Kullanici/YetkiliOnayaGonder");

// Several tests lean on these values: 812 must come back as kaynakRef when the order is handed on,
// and 31 must match the SLSMAN_REF of the user who is notified. STATUS starts at 1, so a decision
// of 2 or 4 is visible in the saved copy.
QVariantMap siparis()
{
    return { { "LOGICALREF", 812 }, { "STATUS", 1 }, { "SALESMANREF", 31 }, { "FICHENO", "SS-7" },
        { "TBX_CLIENT_ID_YETKILI", -99 } };
}

// The message of the one alert the task shows, answered with its button.
template <typename T> QString alertMesaji(QCoro::Task<T> &t, T *sonuc)
{
    // Expects a task that has already started and is suspended at its alert. Without a dialog the
    // marker text is returned and *sonuc stays untouched, so the caller's text comparison fails
    // instead of waiting for a task nobody answers.
    QDialog *d = KwTest::acikDiyalog(5000);
    if (!d)
        return QStringLiteral("<no alert>");
    const QLabel *m = d->findChild<QLabel *>(QStringLiteral("kwDiyalogMesaj"));
    // Copied before the click, because answering lets the task go on and the dialog with its label
    // may be gone afterwards.
    const QString metin = m ? m->text() : QString();
    // The click has to come before the wait: the task is held up by this dialog, so waiting first
    // would leave nobody to answer it. The wait then consumes the task, and the caller must not
    // use it again.
    if (auto *b = d->findChild<QPushButton *>(QStringLiteral("tamamButonu")))
        b->click();
    *sonuc = QCoro::waitFor(std::move(t));
    return metin;
}

// Chooses an entry as the user does.
void sec(KwDropdownButtonFormField *alan, const QString &metin)
{
    const int i = alan->kutu()->findText(metin);
    // findText gives -1 for a missing entry; stopping here keeps that index from clearing the
    // box's selection.
    QVERIFY2(i >= 0, qPrintable(metin));
    alan->kutu()->setCurrentIndex(i);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand
    // for handlers that listen to it.
    Q_EMIT alan->kutu()->activated(i);
}

// The order travels as JSON text inside one form field. Parsing it back lets tests compare values
// without depending on key order or spacing.
QVariantMap gonderilenSiparis(const FakeService::Istek &i)
{
    return KavJson::parse(i.form.value(QStringLiteral("logo_siparis_json")).toUtf8()).toMap();
}

} // namespace

class SiparisOnaylamaBackTest : public QObject
{
    Q_OBJECT
private:
    // Owned here and replaced for every test function and every data row, since QTest runs init
    // and cleanup around each row. Request counts such as "exactly 1" rely on this.
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // Stores the current user as JSON in local storage. Entries of ek are added to the base or
    // replace it: { PARENT_ID: 12 } gives ID 5, AUTH_ID 3 and PARENT_ID 12, while an ID in ek
    // would win over 5.
    void personel(const QVariantMap &ek)
    {
        QVariantMap p { { "ID", 5 }, { "AUTH_ID", 3 } };
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            p.insert(it.key(), it.value());
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(p)));
    }

private Q_SLOTS:
    // Loaded once for the whole class, because the expected messages are Turkish. A test that
    // switches language has to switch back.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    void cleanup()
    {
        // The hook is global and would outlive the test that set it. The dialog check stands last,
        // since a failing QVERIFY returns at once and would skip the resets.
        BllBildirim::sablonHazirla() = nullptr;
        m_o.reset();
        QVERIFY(KwTest::diyalogKalmadi());
    }

    void renk_data()
    {
        // Status outranks the approver: 2 is red and 4 is green whoever the order went to. Only
        // with status 1 does the approver count, where empty, negative or non-numeric values give
        // black and a positive number gives orange, also when it arrives as text such as "12".
        QTest::addColumn<QVariant>("yetkili");
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("renk");
        QTest::newRow("refused, handed on") << QVariant(7) << 2 << SiparisOnaylamaBack::kirmizi();
        QTest::newRow("refused, never handed on") << QVariant() << 2 << SiparisOnaylamaBack::kirmizi();
        QTest::newRow("approved, handed on") << QVariant(7) << 4 << SiparisOnaylamaBack::yesil();
        QTest::newRow("approved, never handed on") << QVariant(-5) << 4 << SiparisOnaylamaBack::yesil();
        QTest::newRow("no approver") << QVariant() << 1 << SiparisOnaylamaBack::siyah();
        QTest::newRow("approver -99") << QVariant(-99) << 1 << SiparisOnaylamaBack::siyah();
        QTest::newRow("approver -2") << QVariant(-2) << 1 << SiparisOnaylamaBack::siyah();
        QTest::newRow("approver -5 as text") << QVariant("-5") << 1 << SiparisOnaylamaBack::siyah();
        QTest::newRow("no number counts as none") << QVariant("x") << 1 << SiparisOnaylamaBack::siyah();
        QTest::newRow("handed on to 7") << QVariant(7) << 1 << SiparisOnaylamaBack::turuncu();
        QTest::newRow("handed on, as text") << QVariant("12") << 1 << SiparisOnaylamaBack::turuncu();
    }
    void renk()
    {
        QFETCH(QVariant, yetkili);
        QFETCH(int, status);
        QFETCH(QColor, renk);
        QCOMPARE(SiparisOnaylamaBack::renkGetir(yetkili, status), renk);
    }

    void varsayilanFiltre()
    {
        // The page size comes from the settings, so 40 here must reappear as the text "40" in
        // take.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 40);
        const QDateTime once = QDateTime::currentDateTime();
        const SiparisOnaylamaBack::Filtre f = SiparisOnaylamaBack::varsayilanFiltre();
        // Removed before the first check, because a failed check leaves the function and the
        // setting would leak into later tests.
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        const QDateTime t1 = QDateTime::fromString(f.value("tarih1"), "yyyy-MM-dd HH:mm:ss.zzz");
        const QDateTime t2 = QDateTime::fromString(f.value("tarih2"), "yyyy-MM-dd HH:mm:ss.zzz");
        QVERIFY(t1.isValid() && t2.isValid());
        // The end of the range is the moment of the call; a few seconds are allowed for the clock
        // running on since it was read.
        QVERIFY(qAbs(t2.secsTo(once)) < 5);
        // A week in seconds: 7 * 24 * 60 * 60 = 604800.
        QCOMPARE(t1.secsTo(t2), 604800);
        QCOMPARE(f.value("status"), QStringLiteral("1"));
        QCOMPARE(f.value("slsman_ref"), QStringLiteral("-1"));
        QCOMPARE(f.value("cari_id"), QStringLiteral("-1"));
        QCOMPARE(f.value("yetkiliID"), QStringLiteral("-1"));
        QCOMPARE(f.value("take"), QStringLiteral("40"));
    }

    void liste()
    {
        SiparisOnaylamaBack back;
        SiparisOnaylamaBack::Filtre f = SiparisOnaylamaBack::varsayilanFiltre();
        // An apostrophe and a non-ASCII letter show that the search text reaches the request
        // unaltered.
        f.insert("aranan", "ş'ekil");
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoSiparisListesi"), 1, QVariantList { siparis() });
        const QList<QVariantMap> l = QCoro::waitFor(back.sistemSiparisListesi(f));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("FICHENO").toString(), QStringLiteral("SS-7"));
        const auto istekler = m_o->servis->isteklerYolu(QStringLiteral("/api/Belge/LogoSiparisListesi"));
        QCOMPARE(istekler.size(), 1);
        // Comparing the whole form catches a filter key that is dropped, changed or added on the
        // way.
        QCOMPARE(istekler.first().form, f);
    }

    void listeDegilse_data()
    {
        // The service code is 1, as in the successful listing; only the body differs. Even a real
        // list is refused when its elements are not objects.
        QTest::addColumn<QVariant>("sonucJson");
        QTest::newRow("failure text") << QVariant("zaman aşımı");
        QTest::newRow("object") << QVariant(QVariantMap { { "a", 1 } });
        QTest::newRow("list of numbers") << QVariant(QVariantList { 1, 2 });
    }
    void listeDegilse()
    {
        QFETCH(QVariant, sonucJson);
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoSiparisListesi"), 1, sonucJson);
        SiparisOnaylamaBack back;
        // The exception is caught inside a coroutine and turned into a bool. A lambda coroutine
        // reads its captures from the lambda object, so hata must stay a named local that lives
        // until the wait is over; a temporary would leave them dangling.
        auto hata = [&]() -> QCoro::Task<bool> {
            try {
                co_await back.sistemSiparisListesi(SiparisOnaylamaBack::varsayilanFiltre());
            } catch (const std::exception &) {
                co_return true;
            }
            co_return false;
        };
        QVERIFY(QCoro::waitFor(hata()));
    }

    // Approve and refuse from the approval list: no reason, the row as it came with the
    // new state, and the answer decides the message.
    void karar_data()
    {
        QTest::addColumn<int>("karar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("alindi");
        const QString tamam = QStringLiteral("İşlem başarıyla tamamlandı.");
        QTest::addColumn<QString>("servisMesaji");
        const QString hata = QStringLiteral("İşlem sırasında hata oluştu.\n");
        QTest::newRow("approve") << 4 << 1 << tamam << true << "";
        QTest::newRow("refuse") << 2 << 1 << tamam << true << "";
        // The failure text is built from three parts: the general error, the service's own message
        // if there is one, and the note that nothing was saved. With an empty service message the
        // middle line disappears, as in the next row.
        QTest::newRow("approve refused by the ERP")
            << 4 << 0 << hata + "Sipariş kilitli\nHiçbir şey kaydedilmedi." << false << "Sipariş kilitli";
        QTest::newRow("refuse, service failed") << 2 << 99 << hata + "Hiçbir şey kaydedilmedi." << false << "";
    }
    void karar()
    {
        QFETCH(int, karar);
        QFETCH(int, sonuc);
        QFETCH(QString, mesaj);
        QFETCH(bool, alindi);
        QFETCH(QString, servisMesaji);
        m_o->servis->sonucVer(kaydet, sonuc, QVariant(), servisMesaji);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted beforehand because the log folder may already hold files; only the difference
        // matters.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        SiparisOnaylamaBack back;
        // A QCoro task starts running when called, so it has reached its first suspension when
        // control returns here. back must outlive it.
        auto t = back.belgeKaydetPratik(karar, siparis(), nullptr);
        // Starts as the opposite of the expected result, so the later comparison passes only if
        // the task really delivered its value.
        bool r = !alindi;
        QCOMPARE(alertMesaji(t, &r), mesaj);
        QCOMPARE(r, alindi);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // Polled, so the log file may also appear after the task has ended. A failed decision adds
        // one file, a successful one adds none.
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + (alindi ? 0 : 1));
        const auto istekler = m_o->servis->isteklerYolu(kaydet);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value("onay_ret_aciklama"), QString());
        QVariantMap beklenen = siparis();
        beklenen.insert("STATUS", karar);
        // The whole order is compared: STATUS changes, for instance from 1 to 4, and every other
        // field must come back as it was.
        QCOMPARE(gonderilenSiparis(istekler.first()), beklenen);
        QVERIFY(m_o->servis->isteklerYolu(yetkili).isEmpty());
    }

    // Refusing an order that an edited copy replaces: an empty reason is refused and asked
    // again, and only the given reason goes out.
    void guncellemeRetSebebi()
    {
        m_o->servis->sonucVer(kaydet, 1, QVariant());
        KwBetik betik;
        // Answers are used in the order queued, a text prompt and an alert in turn. The empty text
        // and the one of blanks each lead to an alert and a new prompt; the third text is
        // accepted.
        betik.metin(QString())
            .onay(true)
            .metin(QStringLiteral("   "))
            .onay(true)
            .metin(QStringLiteral("Fiyat değişti"));
        betik.onay(true);
        SiparisOnaylamaBack back;
        QVERIFY(QCoro::waitFor(back.belgeKaydetPratik(2, siparis(), nullptr, true)));
        // Nothing left over means the flow asked as often as scripted; the list below also fixes
        // the order of the questions.
        QCOMPARE(betik.bekleyen(), 0);
        QCOMPARE(betik.sorulanlar,
            QStringList({ "metinSor: Açıklama", "showAlert: Uyarı", "metinSor: Açıklama", "showAlert: Uyarı",
                "metinSor: Açıklama", "showAlert: Uyarı" }));
        const auto istekler = m_o->servis->isteklerYolu(kaydet);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value("onay_ret_aciklama"), QStringLiteral("Fiyat değişti"));
        QCOMPARE(gonderilenSiparis(istekler.first()).value("STATUS").toInt(), 2);
    }

    void reddetmeyenGuncellemeSebepSormaz()
    {
        m_o->servis->sonucVer(kaydet, 1, QVariant());
        KwBetik betik;
        betik.onay(true);
        SiparisOnaylamaBack back;
        // Same last argument as in the refusal above, but with decision 4: no text prompt appears
        // and the reason goes out empty.
        QVERIFY(QCoro::waitFor(back.belgeKaydetPratik(4, siparis(), nullptr, true)));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(m_o->servis->isteklerYolu(kaydet).first().form.value("onay_ret_aciklama"), QString());
    }

    void yetkiliyeGonder_data()
    {
        // The service code is 1 in every row, so the body alone decides: 1 is sent, 2 was sent
        // before, and 0 or no value is an error. A missing or null PARENT_ID goes out as "-1".
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<QVariant>("sonucJson");
        QTest::addColumn<QString>("yetkiliID");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("alindi");
        const QString gitti = QStringLiteral("Onay talebiniz yetkilinize gönderildi.");
        QTest::newRow("to the superior") << QVariantMap { { "PARENT_ID", 12 } } << QVariant(1) << "12" << gitti << true;
        QTest::newRow("no superior") << QVariantMap {} << QVariant(1) << "-1" << gitti << true;
        QTest::newRow("superior null") << QVariantMap { { "PARENT_ID", QVariant() } } << QVariant(1) << "-1" << gitti
                                       << true;
        QTest::newRow("sent before") << QVariantMap { { "PARENT_ID", 12 } } << QVariant(2) << "12"
                                     << QStringLiteral("Bu sipariş daha önce onaya gönderilmiş.") << false;
        QTest::newRow("anything else") << QVariantMap { { "PARENT_ID", 12 } } << QVariant(0) << "12"
                                       << QStringLiteral("İşlem sırasında hata oluştu.\nHiçbir şey kaydedilmedi.") << false;
        QTest::newRow("no answer") << QVariantMap { { "PARENT_ID", 12 } } << QVariant() << "12"
                                   << QStringLiteral("İşlem sırasında hata oluştu.\nHiçbir şey kaydedilmedi.") << false;
    }
    void yetkiliyeGonder()
    {
        QFETCH(QVariantMap, ek);
        QFETCH(QVariant, sonucJson);
        QFETCH(QString, yetkiliID);
        QFETCH(QString, mesaj);
        QFETCH(bool, alindi);
        // Has to be stored before the call, since the superior's ID in the request comes from this
        // record.
        personel(ek);
        m_o->servis->sonucVer(yetkili, 1, sonucJson);
        SiparisOnaylamaBack back;
        auto t = back.belgeKaydetPratik(5, siparis(), nullptr);
        bool r = !alindi;
        QCOMPARE(alertMesaji(t, &r), mesaj);
        QCOMPARE(r, alindi);
        const auto istekler = m_o->servis->isteklerYolu(yetkili);
        QCOMPARE(istekler.size(), 1);
        // kaynakRef is the LOGICALREF of siparis(). The full form is compared, so an additional
        // field would fail too.
        const QMap<QString, QString> beklenen { { "yetkiliID", yetkiliID }, { "kaynakRef", "812" },
            { "islemTuru", "1" } };
        QCOMPARE(istekler.first().form, beklenen);
        // the order itself is not saved
        QVERIFY(m_o->servis->isteklerYolu(kaydet).isEmpty());
    }

    // A taken decision tells the order's salesman through the order approval module.
    void bildirim()
    {
        personel({});
        // Stands in for the template preparation and hands the content back unchanged as mesaj. It
        // captures nothing, so the coroutine does not depend on the lambda's lifetime.
        BllBildirim::sablonHazirla() = [](QString icerik, qint64, int) -> QCoro::Task<QVariantMap> {
            co_return QVariantMap { { "mesaj", icerik } };
        };
        // The template names module 6, the same number expected as MODUL_ID in the notification.
        // Template and users must be in the database before the decision is taken.
        BllBildirim().bulkInsert({ QVariantMap { { "ID", 1 }, { "TUR", 0 }, { "BASLIK", "Sipariş" },
            { "ICERIK", "Karar verildi" }, { "MODUL_JSON_ARRAY", "[6]" }, { "TBX_CLIENT_JSON_ARRAY", "[5]" } } });
        // The two users differ only in ID and salesman number. The order carries 31, so 77 must be
        // addressed; choosing 78 would show that the salesman was ignored.
        BaseRepository("M_USER").bulkInsert({ QVariantMap { { "ID", 77 }, { "AUTH_ID", 3 }, { "SLSMAN_REF", 31 } },
            QVariantMap { { "ID", 78 }, { "AUTH_ID", 3 }, { "SLSMAN_REF", 32 } } });
        m_o->servis->sonucVer(kaydet, 1, QVariant());
        m_o->servis->sonucVer(QStringLiteral("/api/Bildirim/BildirimHareketEkleNesnel"), 1, QVariant());
        KwBetik betik;
        betik.onay(true);
        SiparisOnaylamaBack back;
        QVERIFY(QCoro::waitFor(back.belgeKaydetPratik(4, siparis(), nullptr)));
        const QString yol = QStringLiteral("/api/Bildirim/BildirimHareketEkleNesnel");
        // Polled, so the notification may be sent after the decision's task has finished.
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        const QVariantMap kayit
            = KavJson::parse(m_o->servis->isteklerYolu(yol).first().form.value("bildirimHareketJson").toUtf8()).toMap();
        QCOMPARE(kayit.value("ALAN_TBX_CLIENT_ID").toLongLong(), 77);
        QCOMPARE(kayit.value("MODUL_ID").toInt(), 6);
    }

    void filtreDisaridanKapaninca()
    {
        BaseRepository("M_USER").bulkInsert(
            { QVariantMap { { "ID", 77 }, { "CLIENT_NAME", "Ayşe" }, { "CLIENT_SLSMAN_REF", 31 } } });
        SiparisOnaylamaBack back;
        SiparisOnaylamaBack::Filtre f = SiparisOnaylamaBack::varsayilanFiltre();
        QWidget sayfa;
        sayfa.show();
        // The filter is changed in place through f, so f, back and the parent widget must outlive
        // the task.
        auto t = back.filtre(QStringLiteral("iconFiltre"), f, &sayfa);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *ozel = d->findChild<QLineEdit *>();
        QVERIFY(ozel);
        QTest::keyClicks(ozel, QStringLiteral("K1"));
        auto *durum = d->findChild<KwDropdownButtonFormField *>(QStringLiteral("status"));
        QVERIFY(durum);
        sec(durum, Static::getLangData("sevkedilebilir"));
        auto *satisci = d->findChild<KwDropdownButtonFormField *>(QStringLiteral("slsman_ref"));
        QVERIFY(satisci);
        sec(satisci, QStringLiteral("Ayşe"));
        // tapping outside
        d->reject();
        QCoro::waitFor(std::move(t));
        // Closing by reject does not discard the input: the typed code and both choices are in the
        // filter, with the entries translated to their values, "Ayşe" to 31 for instance.
        QCOMPARE(f.value("specode"), QStringLiteral("K1"));
        QCOMPARE(f.value("status"), QStringLiteral("4"));
        QCOMPARE(f.value("slsman_ref"), QStringLiteral("31"));
        // One inserted user plus the entry for everyone, which stands first.
        QCOMPARE(back.kullanicilar().size(), 2);
        QCOMPARE(back.kullanicilar().first().value("CLIENT_NAME").toString(), QStringLiteral("Tümü"));
    }

    // The dialog's own texts follow the chosen language; a user's name is shown as it is.
    void filtreMetinleri_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("metinler"); // title, code hint, first and second salesman
        QTest::newRow("Turkish") << "tr" << QStringList { "Filtre", "Özel Kod", "Tümü", "Ayşe" };
        QTest::newRow("English") << "en" << QStringList { "Filter", "Special Code", "All", "Ayşe" };
    }
    void filtreMetinleri()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, metinler);
        // Must happen before the dialog is opened, as its texts are read right after that.
        QVERIFY(Static::dilDosyasiYukle(dil));
        BaseRepository("M_USER").bulkInsert(
            { QVariantMap { { "ID", 77 }, { "CLIENT_NAME", "Ayşe" }, { "CLIENT_SLSMAN_REF", 31 } } });
        SiparisOnaylamaBack back;
        SiparisOnaylamaBack::Filtre f = SiparisOnaylamaBack::varsayilanFiltre();
        QWidget sayfa;
        sayfa.show();
        auto t = back.filtre(QStringLiteral("iconFiltre"), f, &sayfa);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QStringList gorulen;
        // The title is found by its horizontal centring. A second centred label with text would
        // lengthen the list and fail the comparison, whose order follows the metinler column.
        for (QLabel *l : d->findChildren<QLabel *>())
            if (l->alignment() & Qt::AlignHCenter && !l->text().isEmpty())
                gorulen << l->text();
        gorulen << d->findChild<QLineEdit *>()->placeholderText();
        QComboBox *kisiler = d->findChild<KwDropdownButtonFormField *>(QStringLiteral("slsman_ref"))->kutu();
        gorulen << kisiler->itemText(0) << kisiler->itemText(1);
        d->reject();
        QCoro::waitFor(std::move(t));
        // Turkish is restored before the comparison, because a failure there returns at once and
        // the language is not reloaded for each test.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(gorulen, metinler);
    }

    void filtreTarihi()
    {
        SiparisOnaylamaBack back;
        SiparisOnaylamaBack::Filtre f = SiparisOnaylamaBack::varsayilanFiltre();
        const QString eskiBitis = f.value("tarih2");
        QWidget sayfa;
        sayfa.show();
        KwBetik betik;
        // The first date question is answered with a day, the second with an empty value, which
        // stands for cancelling.
        betik.tarih(QDate(2024, 3, 9)).tarih(QVariant());
        auto t = back.filtre(QStringLiteral("iconFiltre"), f, &sayfa);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *t1 = d->findChild<QToolButton *>(QStringLiteral("tarih1"));
        auto *t2 = d->findChild<QToolButton *>(QStringLiteral("tarih2"));
        QVERIFY(t1 && t2);
        t1->click();
        // Waiting for the new text makes sure the first answer is used up before the second button
        // asks; otherwise the answers could reach the wrong field.
        QTRY_COMPARE(t1->text(), QStringLiteral("09.03.2024"));
        t2->click(); // cancelled
        // Cancelling changes no text to wait for, so the emptied script is the sign that the
        // second question was asked.
        QTRY_COMPARE(betik.bekleyen(), 0);
        d->findChild<QToolButton *>(QStringLiteral("filtreTamam"))->click();
        QCoro::waitFor(std::move(t));
        // The button shows day.month.year, while the filter keeps the service's format with the
        // time at the start of that day.
        QCOMPARE(f.value("tarih1"), QStringLiteral("2024-03-09 00:00:00.000"));
        QCOMPARE(f.value("tarih2"), eskiBitis);
    }

    void baskaIkonDiyalogAcmaz()
    {
        SiparisOnaylamaBack back;
        SiparisOnaylamaBack::Filtre f = SiparisOnaylamaBack::varsayilanFiltre();
        const SiparisOnaylamaBack::Filtre once = f;
        // With any icon name but the filter's, as tried here with iconAra, the task ends by
        // itself: no dialog opens, no parent is needed and the filter stays equal to its copy.
        QCoro::waitFor(back.filtre(QStringLiteral("iconAra"), f, nullptr));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QCOMPARE(f, once);
        QCOMPARE(back.kullanicilar().size(), 1);
    }
};

#include "tst_SiparisOnaylamaBackTest.moc"
KAV_TEST(SiparisOnaylamaBackTest)
