#pragma once

#include "platform/foundation/PXLockedValue.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>

class PXMypeloraInfo;

// The one process-wide record of who is signed in: the sign-in flag, the customer id, the
// profile fields of the sign-in answers, the sign-in token, the kind of sign-in, the avatar
// sources and the server's switches. Nearly every subsystem reads it: the request envelope takes
// the token from it, the shell's sign-in test its flag, the push registration and the usage log
// the customer id.
//
// The record is held in memory. It is read from "<documents>/PXUserInfo.plist" (after the
// one-time migration of an older version's files) when the instance is created, and written
// whole by saveUserInfo(). Every writer in this process goes through this instance, so memory
// is always the newest state: readers (the envelope on every request among them) take fields
// without touching the file system. loadUserInfo() reads the file again on demand.
//
// Text fields hold a value or no value (a null QString from a getter); a setter given a null
// QString clears the value. Fields without a value are left out of the state file.
//
// Threads: created once under a once-only guard; changed on the main thread; the request
// engine reads the token and the switch on its parsing pool, so every field is under one lock.
class PXUserInfo
{
public:
    // The process-wide instance, created with the defaults and then loaded from the file.
    static PXUserInfo *sharedUserInfo();
    PXUserInfo();

    // Migrates the older version's files when present, then copies every key present in the
    // state file into its field (an absent key leaves the field as it is).
    void loadUserInfo();
    // Writes the persisted fields that have a value to the state file: whole, atomically, mode
    // 0600.
    void saveUserInfo();
    // Signed out: identity fields reset, switches kept; then saved.
    void clearUserInfo();
    // The one sign-out every path uses: "0" flag and customer id, the token emptied (never left
    // in the state file). With the preference "is auto login" the remembered credentials keep
    // only the user name; otherwise the sign-in kind returns to "0" and they are deleted. Saved.
    // The share store's microblog accounts are not the mall account's: they stay.
    void signOutUserInfo();
    // The avatar source: the local picture's path when one was saved, else the outside
    // service's avatar URL, else the profile's, else "".
    QString getHeadImgUrlStr() const;
    // Merges a personal-centre header answer; saves when something changed.
    void updateDataWithUserInfo(const PXMypeloraInfo &info);
    // Stores `image` as the local avatar (JPEG) and marks it on the shared instance.
    static void saveLocalUserHeadWithImg(const QImage &image);
    // True when the sign-in flag reads as true.
    bool isUserLogin() const;

    static QString stateFilePath();
    static QString localHeadPath();

    // The persisted text fields, in the order of the state file.
    enum Field {
        LoginState, CustId, NickName, VipType, Email, Phone, MpxCode, CustImage, TokenId, LoginType,
        ChangedPoints, UmtraceSwitch, VoiceSearchSwitch, VerifyPayPasswordSwitch, ThirdFaceURLString,
        FaceUrl, Gender, FiveAddressOpen, RefreshImageUrl, FieldCount
    };
    QString text(Field field) const;
    void setText(Field field, const QString &value);

#define PX_USER_TEXT(getter, setter, field)                                                        \
    QString getter() const { return text(field); }                                                 \
    void setter(const QString &value) { setText(field, value); }
    // "1" signed in, "0" signed out.
    PX_USER_TEXT(loginState, setLoginState, LoginState)
    PX_USER_TEXT(custId, setCustId, CustId)
    PX_USER_TEXT(nickName, setNickName, NickName)
    PX_USER_TEXT(vipType, setVipType, VipType)
    PX_USER_TEXT(email, setEmail, Email)
    PX_USER_TEXT(phone, setPhone, Phone)
    PX_USER_TEXT(mpxCode, setMpxCode, MpxCode)
    // Avatar reference of the older version's file (set only by the migration).
    PX_USER_TEXT(custImage, setCustImage, CustImage)
    PX_USER_TEXT(tokenId, setTokenId, TokenId)
    PX_USER_TEXT(changed_points, setChanged_points, ChangedPoints)
    // "1" signed in through an outside service; anything else a password sign-in.
    PX_USER_TEXT(loginType, setLoginType, LoginType)
    PX_USER_TEXT(thirdFaceURLString, setThirdFaceURLString, ThirdFaceURLString)
    PX_USER_TEXT(face_url, setFace_url, FaceUrl)
    PX_USER_TEXT(gender, setGender, Gender)
    // Server switches "umtrace", "voice_search" and "verify_by_paypassword".
    PX_USER_TEXT(umtraceSwitch, setUmtraceSwitch, UmtraceSwitch)
    PX_USER_TEXT(voiceSearchSwitch, setVoiceSearchSwitch, VoiceSearchSwitch)
    PX_USER_TEXT(verifyPayPasswordSwitch, setVerifyPayPasswordSwitch, VerifyPayPasswordSwitch)
    PX_USER_TEXT(five_address_open, setFive_address_open, FiveAddressOpen)
    // Picture of the pull-to-refresh header; never stored.
    PX_USER_TEXT(refreshImageUrl, setRefreshImageUrl, RefreshImageUrl)
#undef PX_USER_TEXT

    // The server switch "h5_login_status": 1 makes every request carry the token. Never stored.
    quint64 h5LoginStatus() const;
    void setH5LoginStatus(quint64 status);
    // A local avatar picture was saved ("UserLocalHead" in the file).
    bool hasUploadHead() const;
    void setHasUploadHead(bool value);
    // The token, when requests must carry it (switch 1, token not empty); else a null QString.
    // One look under the lock, for the envelope of every request.
    QString requestToken() const;

private:
    struct State {
        std::array<std::optional<QString>, FieldCount> text;
        quint64 h5LoginStatus = 0;
        bool hasUploadHead = false;
    };
    State snapshot() const;
    void migrateOldUserInfo();
    void migrateOldCityId();
    void applyStateFile();

    // mutable: readers take values under the lock too.
    mutable PXLockedValue<State> m_state;
};
