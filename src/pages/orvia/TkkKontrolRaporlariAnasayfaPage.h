#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QVBoxLayout;

// The rows of one control list of the service, without the widgets.
class KontrolListesiState : public QObject
{
    Q_OBJECT
public:
    explicit KontrolListesiState(QString yol, QObject *parent = nullptr);

    // The rows of the search text; a failed answer keeps the rows shown.
    QCoro::Task<void> yukle();

    const QString &yol() const { return m_yol; }
    QList<QVariantMap> satirlar;
    QString aramaMetni;
    int yuklemeSayisi = 0; // loads answered, for the screens that reload

Q_SIGNALS:
    void degisti();

private:
    QString m_yol;
};

// A control list: a search bar over the rows, each with the button that completes it.
class KontrolListesiPage : public QWidget
{
    Q_OBJECT
public:
    ~KontrolListesiPage() override;

    KontrolListesiState &state() { return *m_state; }
    // What the row's button does; the list loads again once the opened screen closes.
    virtual QCoro::Task<void> buton(QVariantMap satir) = 0;

protected:
    KontrolListesiPage(const QString &ad, const QString &yol, const char *baslikAlani, const char *butonMetni,
        QWidget *parent);
    QCoro::Task<void> sonraYukle(QCoro::Task<QVariant> acilan);

private:
    void ciz();

    std::unique_ptr<KontrolListesiState> m_state;
    QVBoxLayout *m_liste = nullptr;
    QString m_baslikAlani;
    QString m_butonMetni;
};

class GazTanimiOlmayanTupCinsleriPage : public KontrolListesiPage
{
    Q_OBJECT
public:
    explicit GazTanimiOlmayanTupCinsleriPage(QWidget *parent = nullptr);
    QCoro::Task<void> gazTanimiOlmayanTupCinsleriMetod();
    // The gas usages of the row's cylinder type, in a modal.
    QCoro::Task<void> gazTanimlamaModal(QVariantMap satir);
    QCoro::Task<void> buton(QVariantMap satir) override { return gazTanimlamaModal(satir); }
};

class FiyatiOlmayanGazCinsleriPage : public KontrolListesiPage
{
    Q_OBJECT
public:
    explicit FiyatiOlmayanGazCinsleriPage(QWidget *parent = nullptr);
    QCoro::Task<void> fiyatiOlmayanGazListesiMetod();
    // The item editor on the row.
    QCoro::Task<void> urunDetay(QVariantMap satir);
    QCoro::Task<void> buton(QVariantMap satir) override { return urunDetay(satir); }
};

class KiraFiyatiOlmayanCariListesiPage : public KontrolListesiPage
{
    Q_OBJECT
public:
    explicit KiraFiyatiOlmayanCariListesiPage(QWidget *parent = nullptr);
    QCoro::Task<void> kiraFiyatiOlmayanCariListesiMetod();
    // The item editor on the rental item (special code KIRA), whatever the row: rental
    // prices are defined there.
    QCoro::Task<void> kiraFiyatTanimalamaModal();
    QCoro::Task<void> buton(QVariantMap) override { return kiraFiyatTanimalamaModal(); }
};

// The control reports: a row of four entries over the chosen entry's screen.
class TkkKontrolRaporlariAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit TkkKontrolRaporlariAnasayfaPage(QWidget *parent = nullptr);

    // Shows the entry's screen anew; the entry already shown stays as it is.
    void sec(int id);
    int secilen() const { return m_secilen; }
    QWidget *gosterilen() const { return m_gosterilen; }

    static QList<QVariantMap> girdiler();

private:
    void butonlariCiz();

    int m_secilen = 0;
    QPointer<QWidget> m_gosterilen;
    QVBoxLayout *m_govde = nullptr;
    QList<class KwButton *> m_butonlar;
};
