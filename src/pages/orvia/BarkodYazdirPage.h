#pragma once

#include "KavWebSocket.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class QWebSocket;
class QStackedWidget;
class QComboBox;
class KwSayiAlani;

// The cylinder label job over the label printer's channel, without widgets.
class BarkodYazdirPageState : public QObject
{
    Q_OBJECT
public:
    BarkodYazdirPageState(std::optional<QVariantMap> kart, std::optional<QVariantList> tupListesi,
        QObject *parent = nullptr);
    ~BarkodYazdirPageState() override;

    // Closes the old channel, opens a new one, asks for the lists and listens.
    void acilis();
    void baglan();
    void yaziciTasarimlariGetir();
    void streamAc();
    void baslikAyarla();
    void barkodYazdir();
    void yenile();
    // The print message with its fields in the order the service reads them.
    QByteArray yazdirmaMesaji() const;
    bool tasarimGoster() const;

    QVariantList tasarimlar;
    QStringList yazicilar;
    QString secilenTasarim;
    QString secilenYazici;
    // "Miktar": a whole count of labels; the field refuses anything else and keeps the count.
    int miktar = 1;
    QString baslik;

Q_SIGNALS:
    void degisti();
    void gonderildi();

private:
    void gelen(const QString &metin);
    void gonder(const QByteArray &mesaj);

    std::optional<QVariantMap> m_kart;
    std::optional<QVariantList> m_liste;
    QPointer<QWebSocket> m_dinlenen;
    QList<QMetaObject::Connection> m_baglantilar;
    KavWebSocket m_ws;
};

class BarkodYazdirPage : public QWidget
{
    Q_OBJECT
public:
    BarkodYazdirPage(std::optional<QVariantMap> kart, std::optional<QVariantList> tupListesi,
        QWidget *parent = nullptr);
    ~BarkodYazdirPage() override;

    BarkodYazdirPageState &state() { return *m_state; }

private:
    void ciz();

    std::unique_ptr<BarkodYazdirPageState> m_state;
    QStackedWidget *m_govde = nullptr;
    QComboBox *m_tasarim = nullptr;
    QComboBox *m_yazici = nullptr;
    KwSayiAlani *m_miktar = nullptr;
};
