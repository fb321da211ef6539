#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;

// The ready-made templates of the maker's central service, without widgets. The central
// service is outside the system and is called without the company's token; its templates
// stay text: they are shown only as the PDF the company's service makes of them.
class TasarimSablonSecPageState : public QObject
{
    Q_OBJECT
public:
    explicit TasarimSablonSecPageState(QObject *parent = nullptr);

    static const QStringList &yedekAdlar();
    // The installation's address of the central service.
    static QString merkezAdresi();

    QCoro::Task<void> tasarimSablonlariMetod();
    // The template's HTML (null counts as empty); none when it cannot be had.
    static QCoro::Task<std::optional<QString>> htmlTasarimGetir(QString dosyaAdi);
    // The PDF's Base64 text as the service answers it; none when the call failed.
    static QCoro::Task<std::optional<QString>> pdfOlustur(QString html);
    // The bytes of a Base64 PDF text; empty when it is no PDF.
    static QByteArray pdfBaytlari(const QString &base64);
    // The entry with its HTML_DESIGN, fetched again; none when the HTML cannot be had.
    static QCoro::Task<std::optional<QVariantMap>> islemiTamamla(QVariantMap entry);

    QList<QVariantMap> girdiler;

Q_SIGNALS:
    void degisti();
};

// The preview of one template: it asks for its HTML and PDF when first shown.
class SablonOnizleme : public QWidget
{
    Q_OBJECT
public:
    SablonOnizleme(QVariantMap entry, bool tamEkranButonGoster, QWidget *parent = nullptr);

    void baslat();
    bool basladi() const { return m_basladi; }
    enum class Durum { Bekliyor, Hazir, Hata };
    Durum durum() const { return m_durum; }

Q_SIGNALS:
    void secildi(QVariantMap entry);
    void tamEkran(QVariantMap entry);

private:
    QCoro::Task<void> yukle();
    void hata();

    QVariantMap m_entry;
    bool m_basladi = false;
    Durum m_durum = Durum::Bekliyor;
    QStackedLayout *m_yigin;
    QLabel *m_yazi;
};

class TasarimSablonSecPage : public QWidget
{
    Q_OBJECT
public:
    explicit TasarimSablonSecPage(QWidget *parent = nullptr);

    TasarimSablonSecPageState *durum() const { return m_durum; }
    QList<SablonOnizleme *> onizlemeler() const { return m_onizlemeler; }
    QScrollArea *alan() const { return m_alan; }
    QCoro::Task<void> sec(QVariantMap entry);
    // The cells of a two-column grid of square cells that a view of that height shows.
    static QList<int> gorunenHucreler(int adet, int kenar, int aralik, int ust, int kaydirma, int yukseklik);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ciz();
    void boyutla();
    // Starts the previews of the cells in view.
    void gorunenleriBaslat();
    QCoro::Task<void> tamEkranAc(QVariantMap entry);

    TasarimSablonSecPageState *m_durum;
    QScrollArea *m_alan;
    QWidget *m_icerik;
    QGridLayout *m_izgara;
    QList<QWidget *> m_hucreler;
    QList<SablonOnizleme *> m_onizlemeler;
    int m_kenar = 0;
    bool m_seciliyor = false;
};
