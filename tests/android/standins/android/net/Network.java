// Test stand-in for the platform type of the same name.
package android.net;

public class Network {}
