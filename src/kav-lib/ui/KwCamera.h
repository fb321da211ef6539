#pragma once

#include "KwCameraState.h"
#include "KwNavigator.h"

#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

// The camera page: live preview, shutter, mode panels and the strip of pictures taken.
// Its result is the list of picture paths, or nothing.
class KwCamera : public QWidget
{
    Q_OBJECT
public:
    explicit KwCamera(QWidget *parent = nullptr);
    ~KwCamera() override;

    KwCameraState &state() { return *m_state; }

    // Pushes a camera page on the navigator of `baglam`; the paths of its pictures when it
    // closes, nothing when there is no navigator.
    static QCoro::Task<QStringList> navigatordaAc(QWidget *baglam);

    // Seams towards the dialog service: the yes/no question and the language texts.
    std::function<QCoro::Task<bool>(QString baslik, QString mesaj)> onayIste;
    std::function<QString(const QString &anahtar)> dilMetni;

    // The check mark: closes returning the pictures.
    void onayla();
    // The back action: asks first when there are pictures.
    QCoro::Task<void> geri();
    void yenile();

Q_SIGNALS:
    void kapandi(const QVariant &sonuc);

private:
    QVariant sonuc() const;
    QWidget *panel(const QString &ad);

    KwCameraState *m_state;
    QLabel *m_onizleme;
    QLabel *m_kameraYok;
    QWidget *m_serit;
    QHBoxLayout *m_seritDuzen;
    QToolButton *m_degistir, *m_flash, *m_pozlama, *m_odak, *m_yonKilidi;
    QWidget *m_flashPaneli, *m_pozlamaPaneli, *m_odakPaneli;
    QList<QToolButton *> m_flashButonlari;
    QToolButton *m_pozlamaOto, *m_pozlamaKilit, *m_ofsetSifirla, *m_odakOto, *m_odakKilit;
    QSlider *m_ofset;
    QLabel *m_ofsetMin, *m_ofsetMax;
    bool m_kapandi = false;
};
