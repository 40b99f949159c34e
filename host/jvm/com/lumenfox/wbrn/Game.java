package com.lumenfox.wbrn;

import java.util.ArrayList;
import java.util.List;

/**
 * The host class as the native library sees it, for tests: every host method records its call
 * as "name(arg|arg|...)" and answers from a settable field; the natives are the library's entries
 * and callbacks.
 */
public final class Game {
    private static final List<String> calls = new ArrayList<>();
    private static volatile boolean networkConnected = true;

    private Game() {}

    private static void record(String method, String... arguments) {
        synchronized (calls) {
            calls.add(method + "(" + String.join("|", arguments) + ")");
        }
    }

    /** The calls recorded since the last take, oldest first. */
    public static String[] takeCalls() {
        synchronized (calls) {
            String[] taken = calls.toArray(new String[0]);
            calls.clear();
            return taken;
        }
    }

    public static void setNetworkConnected(boolean connected) { networkConnected = connected; }

    public static void loadLibrary() { System.loadLibrary("wbrn"); }

    // Utilities.
    public static void openAppUpdatePage() { record("openAppUpdatePage"); }
    public static void createContentFolder(String path) { record("createContentFolder", path); }
    public static boolean isNetworkConnected() {
        record("isNetworkConnected");
        return networkConnected;
    }

    // Dialogs, analytics, rating prompt and reminders.
    public static void showAlertDialog(String title, String message) { record("showAlertDialog", title, message); }
    public static void showAlertDialog(String title, String message, String ok) {
        record("showAlertDialog", title, message, ok);
    }
    public static void showAlertDialog(String title, String message, String ok, String cancel) {
        record("showAlertDialog", title, message, ok, cancel);
    }
    public static void quitApp() { record("quitApp"); }
    public static void logDesignEvent(String name, String value) { record("logDesignEvent", name, value); }
    public static void sendNotification(String quip, String text, String delay) {
        record("sendNotification", quip, text, delay);
    }
    public static void initializeAppirater(String events, String reminder, String uses, String days, String debug) {
        record("initializeAppirater", events, reminder, uses, days, debug);
    }
    public static void userDidSignificantEvent() { record("userDidSignificantEvent"); }
    public static void showRatingPrompt() { record("showRatingPrompt"); }

    // Platform leaderboards.
    public static void authenticateKyUser() { record("authenticateKyUser"); }
    public static void saveAndReportScore(String score, String leaderboard) {
        record("saveAndReportScore", score, leaderboard);
    }
    public static void displayLeaderboard(String leaderboard) { record("displayLeaderboard", leaderboard); }
    public static boolean isKyServicesAvailable() {
        record("isKyServicesAvailable");
        return true;
    }

    /** A host method that fails, as a broken host would. */
    public static void failingMethod(String reason) {
        record("failingMethod", reason);
        throw new IllegalStateException(reason);
    }

    /** Calls nativeSetActiveApp from a new Java thread and waits for that thread to end. */
    public static void setActiveAppFromThread(String storeName) throws InterruptedException {
        Thread thread = new Thread(() -> nativeSetActiveApp(storeName), "host-callback");
        thread.start();
        thread.join();
    }

    /** Calls nativeFbDidGetUserInfo from a new Java thread and waits for that thread to end. */
    public static void userInfoFromThread(String id, String first, String last, String user)
            throws InterruptedException {
        Thread thread = new Thread(() -> nativeFbDidGetUserInfo(id, first, last, user), "host-callback");
        thread.start();
        thread.join();
    }

    // The renderer and input.
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativeOnBackPressed();
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    // Callbacks.
    public static native void nativeMessageBoxOK();
    public static native void nativeMessageBoxCancel();
    public static native void nativeFbDidLogin();
    public static native void nativeFbDidGetUserInfo(String id, String firstName, String lastName, String userName);
    public static native void nativeFbDidGetPlayingFriends(String fileName);
    public static native void nativeFbFetchedProfilePhoto(String imagePath, String facebookId);
    public static native void nativeFbDidLogout();
    public static native void nativeFbDidFailLogin();
    public static native void nativeFbDidGetPublishPermissions();
    public static native void nativeFbAutoLogin();
    public static native void nativeSetScoreDetails(String value1, String value2, String value3, String key1,
                                                    String key2, String key3);
    public static native void nativeScoresLoaded();
    public static native void nativeUserScoreFound();
    public static native void nativeUserScoreNotFound();
    public static native void nativeCreatePushQuery(String facebookIdsJson);
    public static native void nativeSetActiveApp(String storeName);
    public static native void nativeSignInFailed();
    public static native void nativeSignInSucceeded();
}
