#pragma once

// Registration, password retrieval and the web sign-in pages of the local mall.
//
// - "reg_in_quickly_v2": step 2 sends a code to "mobile" (more than three a minute: 111 until
//   a right image captcha comes with the request; a wrong one: 46), step 3 checks "verify",
//   step 4 (POST, "password" in the body) uses the code up and creates the account.
// - "account_reset_password_v2": "mobile_or_email" names the account; way "showOtherAcount"
//   answers its "mobile", "email" and "order_tels"; step 2 sends a code (to the account itself,
//   or with way "userOtherAcount" to the contact of "otherWayType", an order phone by its
//   position "orderTelNum"), step 3 checks "vcode", step 4 (POST) sets the password.
// - "account_reset_password": a signed-in shopper's new password (POST), proven by a code sent
//   to the account's "mobile" or "email", or by its "payment_password" (in the body).
// The web sign-in's "login_user" (the record of the device's session) is an account action.
// - Web pages "/touch/login.php", "/login.php" (sign-in forms) and "/register.php" (registration
//   by SMS code) that end by opening "loginsuccess://sessionID=..." ("&isregister=1" for a new
//   account), "/success.html", and "/h5login" as the form's own address.

class MallServer;

void registerRegisterActions(MallServer &server);
